#include "core/text_search.h"

#include <cstdint>
#include <cstring>

#include "core/text.h"

namespace talvo {

namespace {

constexpr std::array<unsigned char, 256> UpperTable = [] {
  std::array<unsigned char, 256> table{};
  for (int byte = 0; byte < 256; ++byte)
    table[byte] = static_cast<unsigned char>(byte >= 'a' && byte <= 'z' ? byte - 'a' + 'A' : byte);
  return table;
}();

// A byte that stands for itself in either letter case and is not the
// commonest one of text, the blank.
bool IsAnchor(unsigned char byte) { return byte != ' ' && !(byte >= 'A' && byte <= 'Z'); }

// The letters from the commonest in English text to the rarest.
constexpr std::string_view LettersByUse = "ETAOINSHRDLCUMWFGYPBVKJXQZ";

}  // namespace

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
  if (!ignoreCase_) return;
  for (std::size_t i = 0; i < length && anchor_ == std::string::npos; ++i)
    if (IsAnchor(static_cast<unsigned char>(part_[i]))) anchor_ = i;
  if (anchor_ != std::string::npos) {
    anchorBytes_.fill(static_cast<unsigned char>(part_[anchor_]));
    return;
  }
  std::size_t rarest = 0;
  for (std::size_t i = 0; i < length; ++i) {
    const std::size_t use = LettersByUse.find(part_[i]);
    if (use != std::string_view::npos && (anchor_ == std::string::npos || use > rarest)) {
      anchor_ = i;
      rarest = use;
    }
  }
  if (anchor_ == std::string::npos) return;  // blanks only
  const auto letter = static_cast<unsigned char>(part_[anchor_]);
  anchorBytes_ = {letter, static_cast<unsigned char>(letter - 'A' + 'a')};
}

std::size_t TextSearch::FindIn(std::string_view text) const {
  if (part_.empty()) return 0;
  if (text.size() < part_.size()) return std::string_view::npos;
  if (!ignoreCase_) return part_.size() == 1 ? text.find(part_[0]) : FindByEnds(text);
  return anchor_ == std::string::npos ? FindFolded(text) : FindByAnchor(text);
}

// Horspool, case ignored (a part of blanks only): the part moves on by as
// much as the byte under its last one allows.
std::size_t TextSearch::FindFolded(std::string_view text) const {
  const auto* const bytes = reinterpret_cast<const unsigned char*>(text.data());
  const auto* const part = reinterpret_cast<const unsigned char*>(part_.data());
  const std::size_t* const skip = skip_.data();
  const std::size_t last = part_.size() - 1;
  const unsigned char lastByte = part[last];
  const std::size_t size = text.size();
  for (std::size_t at = 0; at + last < size;) {
    const unsigned char under = bytes[at + last];
    if (UpperTable[under] == lastByte) {
      std::size_t i = 0;
      while (i < last && UpperTable[bytes[at + i]] == part[i]) ++i;
      if (i == last) return at;
    }
    at += skip[under];
  }
  return std::string_view::npos;
}

// Case kept: the places where the part's first and last bytes both stand
// are looked for 16 at a time, and the part compared only there. In text
// made of few letters (a log, a list of nodes) the pair is far rarer than
// either byte, and no place is passed over by a skip that the text's bytes
// keep short.
std::size_t TextSearch::FindByEnds(std::string_view text) const {
  using Block = unsigned char __attribute__((vector_size(16)));
  constexpr std::size_t Width = sizeof(Block);
  const auto* const bytes = reinterpret_cast<const unsigned char*>(text.data());
  const auto* const part = reinterpret_cast<const unsigned char*>(part_.data());
  const std::size_t last = part_.size() - 1;
  const std::size_t size = text.size();
  const auto matchesAt = [&](std::size_t at) {
    return bytes[at] == part[0] && bytes[at + last] == part[last] &&
           std::memcmp(bytes + at + 1, part + 1, last - 1) == 0;
  };
  Block firsts, lasts;
  std::memset(&firsts, part[0], Width);
  std::memset(&lasts, part[last], Width);
  std::size_t at = 0;
  for (; at + last + Width <= size; at += Width) {
    Block head, tail;
    std::memcpy(&head, bytes + at, Width);
    std::memcpy(&tail, bytes + at + last, Width);
    const auto both = (head == firsts) & (tail == lasts);
    std::uint64_t halves[2];
    std::memcpy(halves, &both, Width);
    if ((halves[0] | halves[1]) == 0) continue;
    for (std::size_t k = 0; k < Width; ++k)
      if (both[k] != 0 && std::memcmp(bytes + at + k + 1, part + 1, last - 1) == 0) return at + k;
  }
  for (; at + last < size; ++at)
    if (matchesAt(at)) return at;
  return std::string_view::npos;
}

// Case ignored: the anchor byte (in either case, for a letter) is looked for
// as the C library looks for a byte, and the part compared only where it
// stands. Where the anchor is a letter, the next place of each of its cases
// is kept, so that each look goes over the text once.
std::size_t TextSearch::FindByAnchor(std::string_view text) const {
  const auto* const bytes = reinterpret_cast<const unsigned char*>(text.data());
  const auto* const part = reinterpret_cast<const unsigned char*>(part_.data());
  const std::size_t length = part_.size();
  // The anchor of a match starting at s stands at s + anchor_.
  const std::size_t end = text.size() - length + anchor_ + 1;
  const auto next = [bytes, end](unsigned char byte, std::size_t from) -> std::size_t {
    if (from >= end) return end;
    const void* found = std::memchr(bytes + from, byte, end - from);
    return found ? static_cast<std::size_t>(static_cast<const unsigned char*>(found) - bytes) : end;
  };
  const bool twoCases = anchorBytes_[0] != anchorBytes_[1];
  std::size_t first = next(anchorBytes_[0], anchor_);
  std::size_t second = twoCases ? next(anchorBytes_[1], anchor_) : end;
  for (;;) {
    const std::size_t k = first < second ? first : second;
    if (k >= end) return std::string_view::npos;
    const std::size_t start = k - anchor_;
    std::size_t i = 0;
    while (i < length && UpperTable[bytes[start + i]] == part[i]) ++i;
    if (i == length) return start;
    if (k == first)
      first = next(anchorBytes_[0], k + 1);
    else
      second = next(anchorBytes_[1], k + 1);
  }
}

}  // namespace talvo
