#pragma once
// What TALVOEX learns of one arrived message: the texts of its "--* " trailer
// lines and the number of its lines.

#include <string>
#include <string_view>

#include "platform/host.h"

namespace talvo::extended {

struct ReceivedMessageInfo {
  bool Opened = false;  // false: the file could not be read, every text is empty
  std::string From;     // 128 each: what follows "--* From: " and so on
  std::string Date;
  std::string Subj;
  std::string Back;     // the sender's message file name, base + ".FLS"
  int LineCount = 0;

  // A receipt needs all four texts.
  bool Qualified() const {
    return !From.empty() && !Date.empty() && !Subj.empty() && !Back.empty();
  }
};

// Reads the message file; a later trailer line of a kind replaces an earlier one.
ReceivedMessageInfo GatherMessageInfo(Host& host, std::string_view messagePath);

}  // namespace talvo::extended
