#include "core/keyword_line.h"

#include "core/text.h"

namespace talvo {

bool TakeKeywordValue(std::string_view line, std::string_view keyword, std::size_t maxLength,
                      std::string& value) {
  if (!StartsWith(line, keyword)) return false;
  value = Cut(line.substr(keyword.size()), maxLength);
  return true;
}

}  // namespace talvo
