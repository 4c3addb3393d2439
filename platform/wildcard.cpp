#include "platform/wildcard.h"

#include <algorithm>
#include <array>

#include "platform/dos_path.h"
#include "platform/file_system.h"

namespace talvo {

namespace {

constexpr std::size_t NameLength = 8;
constexpr std::size_t ExtensionLength = 3;

// A name in the fixed 8 + 3 form of a directory entry: each part upper-cased
// and padded with blanks; in a pattern, "*" becomes "?" to the end of its part.
using FixedName = std::array<char, NameLength + ExtensionLength>;

void FillPart(std::string_view text, char* part, std::size_t length) {
  std::size_t i = 0;
  for (; i < length && i < text.size(); ++i) {
    if (text[i] == '*') break;
    part[i] = FoldCase(text[i]);
  }
  const bool star = i < length && i < text.size() && text[i] == '*';
  for (; i < length; ++i) part[i] = star ? '?' : ' ';
}

FixedName ToFixedName(std::string_view text) {
  FixedName fixed;
  const std::size_t dot = text.find('.');
  const std::string_view name = text.substr(0, dot);
  const std::string_view extension =
      dot == std::string_view::npos ? std::string_view() : text.substr(dot + 1);
  FillPart(name, fixed.data(), NameLength);
  FillPart(extension, fixed.data() + NameLength, ExtensionLength);
  return fixed;
}

// Which bytes a DOS name may hold, looked up for each character of the
// names of a large directory.
constexpr std::array<bool, 256> ValidNameChars = [] {
  std::array<bool, 256> valid{};
  constexpr std::string_view invalid = "\"*+,/:;<=>?[\\]|.";
  for (int c = ' ' + 1; c < 256; ++c)
    valid[c] = c != 0x7f && invalid.find(static_cast<char>(c)) == std::string_view::npos;
  return valid;
}();

bool IsValidNameChar(unsigned char c) { return ValidNameChars[c]; }

bool IsValidPart(std::string_view part, std::size_t maxLength) {
  if (part.empty() || part.size() > maxLength) return false;
  for (char c : part)
    if (!IsValidNameChar(static_cast<unsigned char>(c))) return false;
  return true;
}

}  // namespace

bool IsValidShortName(std::string_view name) {
  const std::size_t dot = name.find('.');
  if (dot == std::string_view::npos) return IsValidPart(name, NameLength);
  return IsValidPart(name.substr(0, dot), NameLength) &&
         IsValidPart(name.substr(dot + 1), ExtensionLength);
}

bool HasWildcards(std::string_view pattern) {
  return pattern.find_first_of("*?") != std::string_view::npos;
}

namespace {

// Whether a part of a name, in its fixed form, matches the part of a fixed
// pattern.
bool PartMatches(std::string_view part, const char* pattern, std::size_t length) {
  for (std::size_t i = 0; i < length; ++i) {
    const char c = i < part.size() ? FoldCase(part[i]) : ' ';
    if (pattern[i] != '?' && pattern[i] != c) return false;
  }
  return true;
}

// The fixed forms of a name and a pattern compared, the extensions first:
// the names of a large directory mostly differ there.
bool FixedFormsMatch(std::string_view name, const char* fixedPattern) {
  const std::size_t dot = name.find('.');
  const std::string_view extension =
      dot == std::string_view::npos ? std::string_view() : name.substr(dot + 1);
  return PartMatches(extension, fixedPattern + NameLength, ExtensionLength) &&
         PartMatches(name.substr(0, dot), fixedPattern, NameLength);
}

}  // namespace

WildcardPattern::WildcardPattern(std::string_view pattern)
    : text_(pattern), wild_(HasWildcards(pattern)) {
  const FixedName fixed = ToFixedName(pattern);
  std::copy(fixed.begin(), fixed.end(), fixed_);
}

bool WildcardPattern::Matches(std::string_view name) const {
  // A name that is no 8.3 name matches no wildcard: the cheap comparison
  // comes first.
  if (wild_) return FixedFormsMatch(name, fixed_) && IsValidShortName(name);
  if (!IsValidShortName(name)) return EqualIgnoringCase(name, text_);
  return FixedFormsMatch(name, fixed_);
}

bool MatchesWildcard(std::string_view name, std::string_view pattern) {
  return WildcardPattern(pattern).Matches(name);
}

}  // namespace talvo
