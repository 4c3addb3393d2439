#pragma once
// Text values of the system: code page 437 bytes with a declared maximum length,
// upper-cased the DOS way (only a to z change), numbers read as 16-bit signed.

#include <cstddef>
#include <string>
#include <string_view>

namespace talvo {

// The first maxLength bytes of text.
std::string Cut(std::string_view text, std::size_t maxLength);

// Upper case as DOS gives it: a to z become A to Z, every other byte stays.
std::string UpperCase(std::string_view text);
void UpperCaseInPlace(std::string& text);
char UpperChar(char c);

bool StartsWith(std::string_view text, std::string_view prefix);
bool Contains(std::string_view text, std::string_view part);

// A number read from text: leading blanks are skipped, an optional sign and
// decimal digits must make up the rest; anything else, or a value outside the
// 16-bit signed range, gives 0.
int ParseNumber(std::string_view text);
// The same, for a 32-bit signed value (where a Part asks for a long number).
long ParseLongNumber(std::string_view text);

// Decimal text of a number, right-aligned in width columns (no padding when
// the number is wider).
std::string RightAligned(long value, int width);
// Text padded with blanks on the right to exactly width bytes (cut when longer).
std::string PadRight(std::string_view text, std::size_t width);

// Text without its trailing blanks.
std::string TrimRight(std::string_view text);
// Text without its leading blanks.
std::string TrimLeft(std::string_view text);

}  // namespace talvo
