#pragma once
// Ctrl-F and Ctrl-A: the first line from a start line on that holds a text,
// letters compared in upper case.

#include <optional>
#include <string_view>

#include "editor/edit_buffer.h"

namespace talvo::editor {

constexpr std::size_t SearchTextLength = 40;

struct SearchHit {
  int line;
  int column;
};

// Each line is looked at as its 70 cells upper-cased, an empty cell as a
// blank. upperText is already upper case and not empty.
std::optional<SearchHit> FindText(const EditBuffer& buffer, int startLine, std::string_view upperText);

// Letters a to z in upper case; every other byte as it is.
std::string UpperCased(std::string_view text);

}  // namespace talvo::editor
