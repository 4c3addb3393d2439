#include "route/message_copy.h"

#include <string>

#include "core/fatal.h"
#include "core/line_copy.h"
#include "core/outbound_files.h"

namespace talvo::route {

MessageCopy CopyIntoMessageFile(Host& host, std::string_view messageFile, TextReader& source) {
  // The writer is handed over only once the new version of the file exists.
  bool created = false;
  bool writeFailed = false;
  const OutboundAppend appended =
      AppendOutboundMessage(host, messageFile, [&](FileWriter& out) {
        created = true;
        writeFailed = !CopyLines(source, &out);
        return !writeFailed;
      });
  if (appended == OutboundAppend::Done) return MessageCopy::Done;
  if (!created) return MessageCopy::NotCreated;
  return writeFailed ? MessageCopy::NotWritten : MessageCopy::NotClosed;
}

void EndOnWriteFailure(Host& host, MessageCopy result, std::string_view messageFile) {
  if (result == MessageCopy::NotWritten)
    FatalError(host, "Error Writing: " + std::string(messageFile));
  if (result == MessageCopy::NotClosed)
    FatalError(host, "Error Closing: " + std::string(messageFile));
}

}  // namespace talvo::route
