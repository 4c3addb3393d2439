#pragma once
// Looking for one fixed text in many lines: what is known of the text is
// worked out once. With case kept, the places where the text's first and
// last bytes both stand are looked for 16 at a time; when case is ignored,
// one byte of the text is looked for alone, as the C library looks for a
// byte: a byte that has no other case, or else the letter least common in
// text, in both its cases (a text of blanks only goes in steps, Horspool).

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace talvo {

enum class LetterCase {
  Exact,
  Ignored,  // a to z and A to Z are alike, as UpperCase makes them; no other byte
};

class TextSearch {
 public:
  explicit TextSearch(std::string_view part, LetterCase letterCase = LetterCase::Exact);

  // Where the part first begins in text, or npos; an empty part is at 0.
  std::size_t FindIn(std::string_view text) const;
  bool In(std::string_view text) const { return FindIn(text) != std::string_view::npos; }

 private:
  std::size_t FindFolded(std::string_view text) const;
  std::size_t FindByAnchor(std::string_view text) const;
  std::size_t FindByEnds(std::string_view text) const;

  std::string part_;  // upper-cased when letter case is ignored
  bool ignoreCase_;
  // How far the part may move on when the byte under its last one is this
  // one (a part of blanks, case ignored).
  std::array<std::size_t, 256> skip_;
  // Case ignored: where in the part the byte looked for stands (the first
  // byte that is no letter and no blank, or else its least common letter),
  // and the bytes that match it (the same twice when it has no other case).
  std::size_t anchor_ = std::string::npos;
  std::array<unsigned char, 2> anchorBytes_{};
};

}  // namespace talvo
