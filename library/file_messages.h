#pragma once
// The L mode: each message of the message library (slots 1 to 100) that a
// filing rule matches is appended to that rule's library file, and in move
// mode taken out of the message library.

#include "library/control_file.h"
#include "platform/host.h"

namespace talvo::library {

void FileMessages(Host& host, const ControlFile& control);

}  // namespace talvo::library
