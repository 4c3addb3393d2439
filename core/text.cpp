#include "core/text.h"

#include <climits>
#include <cstdint>
#include <cstring>

namespace talvo {

std::string Cut(std::string_view text, std::size_t maxLength) {
  return std::string(text.substr(0, maxLength));
}

char UpperChar(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

std::string UpperCase(std::string_view text) {
  std::string out(text);
  UpperCaseInPlace(out);
  return out;
}

void UpperCaseInPlace(std::string& out) {
  char* bytes = out.data();
  const std::size_t size = out.size();
  std::size_t i = 0;
  // Eight bytes at a time: a byte below 80h that lies in a..z loses its 20h bit.
  constexpr std::uint64_t Ones = 0x0101010101010101ULL;
  for (; i + 8 <= size; i += 8) {
    std::uint64_t word;
    std::memcpy(&word, bytes + i, 8);
    const std::uint64_t low = word & (0x7f * Ones);
    const std::uint64_t atLeastA = low + (0x80 - 'a') * Ones;
    const std::uint64_t aboveZ = low + (0x80 - 'z' - 1) * Ones;
    const std::uint64_t lower = atLeastA & ~aboveZ & ~word & (0x80 * Ones);
    word ^= lower >> 2;
    std::memcpy(bytes + i, &word, 8);
  }
  for (; i < size; ++i) bytes[i] = UpperChar(bytes[i]);
}

bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

bool Contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

static bool ParseSigned(std::string_view text, long low, long high, long& value) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  if (i == text.size()) return false;
  long v = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    v = v * 10 + (text[i] - '0');
    if (v > high + 1L) return false;
  }
  v = negative ? -v : v;
  if (v < low || v > high) return false;
  value = v;
  return true;
}

int ParseNumber(std::string_view text) {
  long v = 0;
  return ParseSigned(text, -32768, 32767, v) ? static_cast<int>(v) : 0;
}

long ParseLongNumber(std::string_view text) {
  long v = 0;
  return ParseSigned(text, -2147483648L, 2147483647L, v) ? v : 0;
}

std::string RightAligned(long value, int width) {
  std::string digits = std::to_string(value);
  if (static_cast<int>(digits.size()) < width) digits.insert(0, width - digits.size(), ' ');
  return digits;
}

std::string PadRight(std::string_view text, std::size_t width) {
  std::string out = Cut(text, width);
  out.resize(width, ' ');
  return out;
}

std::string TrimRight(std::string_view text) {
  std::size_t end = text.size();
  while (end > 0 && text[end - 1] == ' ') --end;
  return std::string(text.substr(0, end));
}

std::string TrimLeft(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  return first == std::string_view::npos ? std::string() : std::string(text.substr(first));
}

}  // namespace talvo
