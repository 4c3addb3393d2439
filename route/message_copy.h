#pragma once
// Adding an inbound message to a message file, for routing and importing.

#include <string_view>

#include "platform/host.h"

namespace talvo::route {

enum class MessageCopy {
  Done,
  NotCreated,  // the message file could not be made (or read, to keep its mail)
  NotWritten,  // a write failed; the message file is as it was
  NotClosed,   // the new version could not be put in place; the file is as it was
};

// Adds every line of the source to the message file: after a line "[END]"
// when the file exists, as a new file otherwise. Lines are carried whole.
MessageCopy CopyIntoMessageFile(Host& host, std::string_view messageFile, TextReader& source);

// Ends the program with "Error Writing: " or "Error Closing: " and the path
// when the copy failed in that way; returns otherwise.
void EndOnWriteFailure(Host& host, MessageCopy result, std::string_view messageFile);

}  // namespace talvo::route
