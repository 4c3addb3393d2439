#include "extended/received_message.h"

#include "core/flash_message.h"
#include "core/text.h"

namespace talvo::extended {

namespace {

// Takes the rest of the line when it begins with the trailer prefix.
bool TakeTrailer(const std::string& line, std::string_view prefix, std::string& value) {
  if (!StartsWith(line, prefix)) return false;
  value = line.substr(prefix.size());
  return true;
}

}  // namespace

ReceivedMessageInfo GatherMessageInfo(Host& host, std::string_view messagePath) {
  ReceivedMessageInfo info;
  auto message = host.fs.OpenText(messagePath);
  if (!message) return info;
  info.Opened = true;
  std::string line;
  while (message->ReadLine(line, MessageLineLength)) {
    ++info.LineCount;
    TakeTrailer(line, "--* From: ", info.From) || TakeTrailer(line, "--* Date: ", info.Date) ||
        TakeTrailer(line, "--* Subj: ", info.Subj) || TakeTrailer(line, "--* Back: ", info.Back);
  }
  return info;
}

}  // namespace talvo::extended
