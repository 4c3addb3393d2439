#include "core/text_search.h"

#include "core/text.h"

namespace talvo {

TextSearch::TextSearch(std::string_view part, LetterCase letterCase)
    : part_(letterCase == LetterCase::Ignored ? UpperCase(part) : std::string(part)),
      ignoreCase_(letterCase == LetterCase::Ignored) {
  const std::size_t length = part_.size();
  skip_.fill(length);
  for (std::size_t i = 0; i + 1 < length; ++i) {
    const auto byte = static_cast<unsigned char>(part_[i]);
    skip_[byte] = length - 1 - i;
    // A text byte that upper-cases to this one moves the part as far.
    if (ignoreCase_ && byte >= 'A' && byte <= 'Z') skip_[byte - 'A' + 'a'] = length - 1 - i;
  }
}

std::size_t TextSearch::FindIn(std::string_view text) const {
  if (part_.empty()) return 0;
  return ignoreCase_ ? Find<true>(text) : Find<false>(text);
}

template <bool IgnoreCase>
std::size_t TextSearch::Find(std::string_view text) const {
  static constexpr std::array<unsigned char, 256> upper = [] {
    std::array<unsigned char, 256> table{};
    for (int byte = 0; byte < 256; ++byte)
      table[byte] = static_cast<unsigned char>(byte >= 'a' && byte <= 'z' ? byte - 'a' + 'A' : byte);
    return table;
  }();
  const auto fold = [](unsigned char byte) -> unsigned char {
    if constexpr (IgnoreCase) return upper[byte];
    return byte;
  };
  const auto* const bytes = reinterpret_cast<const unsigned char*>(text.data());
  const auto* const part = reinterpret_cast<const unsigned char*>(part_.data());
  const std::size_t* const skip = skip_.data();
  const std::size_t last = part_.size() - 1;
  const unsigned char lastByte = part[last];
  const std::size_t size = text.size();
  for (std::size_t at = 0; at + last < size;) {
    const unsigned char under = bytes[at + last];
    if (fold(under) == lastByte) {
      std::size_t i = 0;
      while (i < last && fold(bytes[at + i]) == part[i]) ++i;
      if (i == last) return at;
    }
    at += skip[under];
  }
  return std::string_view::npos;
}

}  // namespace talvo
