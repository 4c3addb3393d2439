#include "editor/edit_buffer.h"

#include <algorithm>
#include <cstring>

namespace talvo::editor {

int EditBuffer::EndColumn(int line) const {
  const unsigned char* row = &cells_[Index(line, 1)];
  const void* empty = std::memchr(row, EmptyCell, LineCells);
  if (empty == nullptr) return LineCells + 1;
  return static_cast<int>(static_cast<const unsigned char*>(empty) - row) + 1;
}

bool EditBuffer::HoldsAnything(int line) const {
  const auto begin = cells_.begin() + static_cast<std::ptrdiff_t>(Index(line, 1));
  return std::any_of(begin, begin + LineCells, [](unsigned char c) { return c != EmptyCell; });
}

std::string EditBuffer::Text(int line) const {
  const char* row = reinterpret_cast<const char*>(&cells_[Index(line, 1)]);
  return std::string(row, static_cast<std::size_t>(EndColumn(line) - 1));
}

void EditBuffer::SetText(int line, std::string_view text) {
  ClearLine(line);
  const std::size_t length = std::min<std::size_t>(text.size(), LineCells);
  std::memcpy(&cells_[Index(line, 1)], text.data(), length);
}

void EditBuffer::ClearLine(int line) {
  std::memset(&cells_[Index(line, 1)], EmptyCell, LineCells);
}

void EditBuffer::InsertLine(int line) {
  unsigned char* start = &cells_[Index(line, 1)];
  const std::size_t moved = static_cast<std::size_t>((BufferLines - line) * LineCells);
  std::memmove(start + LineCells, start, moved);
  ClearLine(line);
}

void EditBuffer::RemoveLine(int line) {
  unsigned char* start = &cells_[Index(line, 1)];
  const std::size_t moved = static_cast<std::size_t>((BufferLines - line) * LineCells);
  std::memmove(start, start + LineCells, moved);
  ClearLine(BufferLines);
}

void EditBuffer::ShiftRight(int line, int from, int to) {
  if (from >= to) return;
  unsigned char* start = &cells_[Index(line, from)];
  std::memmove(start + 1, start, static_cast<std::size_t>(to - from));
}

void EditBuffer::ShiftLeft(int line, int from, int to) {
  if (from >= to) return;
  unsigned char* start = &cells_[Index(line, from)];
  std::memmove(start, start + 1, static_cast<std::size_t>(to - from));
}

}  // namespace talvo::editor
