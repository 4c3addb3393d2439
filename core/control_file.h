#pragma once
// The control files of TALVORTE and TALVOCON: NAME.CFG in the current
// directory when it can be opened, otherwise NAME.CTL.

#include <memory>
#include <string_view>

#include "platform/host.h"

namespace talvo {

// nullptr when neither file can be opened.
std::unique_ptr<TextReader> OpenControlFile(Host& host, std::string_view programName);

}  // namespace talvo
