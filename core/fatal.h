#pragma once
#include <string_view>

#include "platform/host.h"

namespace talvo {

// Writes an empty line, the text (at most 255 characters) and another empty
// line, then ends the program with exit code 1.
[[noreturn]] void FatalError(Host& host, std::string_view text);

}  // namespace talvo
