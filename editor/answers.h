#pragma once
// How the editor asks: one key, upper-cased, without echo.

#include <string_view>

#include "platform/console.h"

namespace talvo::editor {

// An extended key (0 and a scan code) is taken whole and gives 0.
int ReadAnswerKey(Console& console);

// The symbol of the Enter key in prompts: code page 437 11h C4h C4h D9h.
inline constexpr std::string_view EnterGlyph = "\x11\xC4\xC4\xD9";

}  // namespace talvo::editor
