#pragma once
// KIVRAN.CFG holds every character from blank to "z" raised by one offset, so
// that the file is not plain to read. The writer (TALVOSET) and every reader
// share this constant. Readers lower only the codes that raising produces
// (blank..."z" plus the offset), so a character above "z" that was already in
// KIVRAN.RAW, such as "~" or a code page 437 letter, survives the round trip.

#include <string>
#include <string_view>

namespace talvo {

constexpr int ScrambleOffset = 133;  // 32 + 133 = 165, 122 + 133 = 255

std::string ScrambleLine(std::string_view plain);
std::string UnscrambleLine(std::string_view scrambled);

}  // namespace talvo
