#include "platform/wildcard.h"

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

char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

void FillPart(std::string_view text, char* part, std::size_t length) {
  std::size_t i = 0;
  for (; i < length && i < text.size(); ++i) {
    if (text[i] == '*') break;
    part[i] = UpperAscii(text[i]);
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

bool IsValidNameChar(unsigned char c) {
  if (c <= ' ') return false;
  constexpr std::string_view invalid = "\"*+,/:;<=>?[\\]|.";
  return invalid.find(static_cast<char>(c)) == std::string_view::npos && c != 0x7f;
}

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

bool MatchesWildcard(std::string_view name, std::string_view pattern) {
  if (!IsValidShortName(name)) return !HasWildcards(pattern) && EqualIgnoringCase(name, pattern);
  const FixedName fixedName = ToFixedName(name);
  const FixedName fixedPattern = ToFixedName(pattern);
  for (std::size_t i = 0; i < fixedName.size(); ++i)
    if (fixedPattern[i] != '?' && fixedPattern[i] != fixedName[i]) return false;
  return true;
}

}  // namespace talvo
