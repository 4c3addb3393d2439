#include "editor/search.h"

#include <algorithm>
#include <string>

namespace talvo::editor {

std::string UpperCased(std::string_view text) {
  std::string upper(text);
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return upper;
}

std::optional<SearchHit> FindText(const EditBuffer& buffer, int startLine, std::string_view upperText) {
  std::string cells(LineCells, ' ');
  for (int line = std::max(startLine, 1); line <= BufferLines; ++line) {
    for (int c = 1; c <= LineCells; ++c) {
      const unsigned char byte = buffer.At(line, c);
      cells[static_cast<std::size_t>(c - 1)] = byte == EmptyCell ? ' ' : static_cast<char>(byte);
    }
    const std::size_t at = UpperCased(cells).find(upperText);
    if (at != std::string::npos) return SearchHit{line, static_cast<int>(at) + 1};
  }
  return std::nullopt;
}

}  // namespace talvo::editor
