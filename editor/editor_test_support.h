#pragma once
// Small helpers for the editor's tests: texts into buffer lines and back.

#include <string>
#include <vector>

#include "editor/edit_buffer.h"

namespace talvo::editor::test {

// Lines from line 1 on.
inline EditBuffer BufferOf(const std::vector<std::string>& lines) {
  EditBuffer buffer;
  int line = 1;
  for (const std::string& text : lines) buffer.SetText(line++, text);
  return buffer;
}

// The texts of lines 1 to count.
inline std::vector<std::string> LinesOf(const EditBuffer& buffer, int count) {
  std::vector<std::string> lines;
  for (int line = 1; line <= count; ++line) lines.push_back(buffer.Text(line));
  return lines;
}

// n characters, "a" to "z" over and over, starting at letter `from`.
inline std::string Letters(int n, char from = 'a') {
  std::string text;
  for (int i = 0; i < n; ++i) text.push_back(static_cast<char>('a' + (from - 'a' + i) % 26));
  return text;
}

}  // namespace talvo::editor::test
