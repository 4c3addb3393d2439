#pragma once
// The services a sender's node-index entry grants when its mail arrives.

#include <string>
#include <string_view>

#include "extended/extended_run.h"

namespace talvo::extended {

struct NodeServices {
  bool Matched = false;  // an entry was found for the sender
  bool P = false;        // remote programming
  bool R = false;        // receipts
  bool A = false;        // the special alarm
  bool S = false;        // the status section in the receipt
  bool X = false;        // the extended command
  std::string ExtendedCommand;  // 128, upper case, from between "{" and "}"
};

// Finds the entry that begins with the message's Back text (upper-cased
// index lines); an empty Back, or a missing index, matches nothing.
NodeServices LookUpSender(ExtendedRun& run, std::string_view back);

}  // namespace talvo::extended
