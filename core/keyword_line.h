#pragma once
// Keyword lines of the configuration and control files: a keyword matched at
// the start of the line together with its single trailing blank, its value the
// rest of the line, not trimmed, cut to its length.

#include <string>
#include <string_view>

namespace talvo {

// True when the line begins with the keyword; the value is then stored.
bool TakeKeywordValue(std::string_view line, std::string_view keyword, std::size_t maxLength,
                      std::string& value);

}  // namespace talvo
