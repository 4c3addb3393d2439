#pragma once
// The way TALVOLIB asks: the question in yellow, the answer typed in light
// grey; single-key answers upper-cased.

#include <string>
#include <string_view>

#include "platform/console.h"

namespace talvo::library {

// Writes the question in colour 14 and leaves colour 7 set for the answer.
void AskInYellow(Console& console, std::string_view question);

// A one-key question in colour 12 ("-- MORE (Y/n) --"): keys typed ahead are
// thrown away first, and the line is cleared again after the answer. Returns
// the key as ReadAnswerKey does.
int AskInRed(Console& console, std::string_view question);

// One key, upper-cased. An extended key (0 and a scan code) is taken whole and
// gives 0, so that its scan code is never read as a command of its own.
int ReadAnswerKey(Console& console);

// A line typed by the user, at most maxLength characters. The Enter that
// ends it moves the cursor to the next line, as a DOS line input does.
std::string ReadAnswerLine(Console& console, std::size_t maxLength);

// Waits for a line ended by Enter; what was typed is not used.
void WaitForEnter(Console& console);

// The Enter-key symbol some prompts show: code page 437 11h C4h C4h D9h.
inline constexpr std::string_view EnterSymbol = "\x11\xC4\xC4\xD9";

}  // namespace talvo::library
