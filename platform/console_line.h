#pragma once
// Line input shared by every console: keys taken one at a time with ReadKey,
// typed characters echoed with Write.

#include <cstddef>
#include <string>

#include "platform/console.h"

namespace talvo {

// Reads a line: printable characters are echoed and kept up to maxLength
// (further ones are ignored), Backspace takes back the last one, Enter ends
// the line without echoing a line end. Extended keys and other control keys
// are ignored.
std::string ReadEditedLine(Console& console, std::size_t maxLength);

}  // namespace talvo
