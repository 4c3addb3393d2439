#pragma once
// How the programs ask at the console: a question in yellow, the answer typed
// in light grey; single-key answers upper-cased; the Enter-key symbol that
// prompts show.

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/console.h"
#include "platform/console_screen.h"

namespace talvo {

// The Enter-key symbol of prompts such as "Press [◄──┘] to proceed":
// code page 437 11h C4h C4h D9h.
inline constexpr std::string_view EnterGlyph = "\x11\xC4\xC4\xD9";

inline constexpr int QuestionColour = colour::Yellow;
inline constexpr int AnswerColour = colour::LightGrey;

// Writes the question in the question colour and leaves colourAfter set for
// what follows (the typed answer, or the next text after a single key).
void Ask(Console& console, std::string_view question, int colourAfter = AnswerColour);

// One key, upper-cased. An extended key (0 and its scan code) is taken whole
// and gives 0, so that its scan code is never read as an answer of its own.
int ReadAnswerKey(Console& console);

// Reads keys until one of keys (upper case) comes, and gives it; other keys,
// extended ones included, are passed over.
int ReadKeyFrom(Console& console, std::string_view keys);

// A yes/no answer of one key. With a default of yes ("(Y/n)") every key but
// N says yes; with a default of no ("(y/N)") only Y does.
bool ReadYesNo(Console& console, bool defaultYes);

// A line typed by the user, at most maxLength characters. The Enter that ends
// it moves the cursor to the next line, as a DOS line input does.
std::string ReadAnswerLine(Console& console, std::size_t maxLength);

// Waits for a line ended by Enter; what was typed is not used.
void WaitForEnter(Console& console);

// The number a typed answer gives: 0 for text that is not wholly a number
// (blanks before it allowed, an empty answer included), the number
// otherwise. A number beyond 16 bits gives 32767 or -32768, so that it falls
// outside any range asked for instead of reading as 0.
int NumberOfAnswer(std::string_view answer);

// A line of at most maxLength read as a number (NumberOfAnswer); an empty
// answer gives emptyValue.
int ReadAnswerNumber(Console& console, std::size_t maxLength, int emptyValue = 0);

}  // namespace talvo
