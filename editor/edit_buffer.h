#pragma once
// The text being edited: 100 lines of 70 cells. A cell holds one byte of code
// page 437; 0 is an empty cell, and a line's text ends at its first empty
// cell. The byte 255 is the hard blank: shown as a blank, never a place where
// the paragraph operations break a line.

#include <array>
#include <string>
#include <string_view>

namespace talvo::editor {

constexpr int BufferLines = 100;
constexpr int LineCells = 70;
constexpr unsigned char EmptyCell = 0;
constexpr unsigned char Blank = ' ';
constexpr unsigned char HardBlank = 255;

class EditBuffer {
 public:
  // Lines and columns are counted from 1.
  unsigned char& At(int line, int column) { return cells_[Index(line, column)]; }
  unsigned char At(int line, int column) const { return cells_[Index(line, column)]; }

  // Column of the line's first empty cell; LineCells + 1 when it has none.
  int EndColumn(int line) const;
  bool IsEmpty(int line) const { return At(line, 1) == EmptyCell; }
  // True when any cell of the line holds a byte.
  bool HoldsAnything(int line) const;
  // The line's text: its cells before the first empty one.
  std::string Text(int line) const;
  // Puts text (cut to 70 bytes) from column 1 on; the cells after it are empty.
  void SetText(int line, std::string_view text);

  void ClearLine(int line);
  void Clear() { cells_.fill(EmptyCell); }
  // An empty line comes in at `line`; the lines from there move down one and
  // the text of line 100 is lost.
  void InsertLine(int line);
  // The line goes; the lines below move up one and line 100 becomes empty.
  void RemoveLine(int line);

  // ShiftRight: the cells of columns from..to-1 move into from+1..to (the
  // byte at `to` is lost, the cell at `from` keeps its byte). ShiftLeft: the
  // cells of columns from+1..to move into from..to-1 (the cell at `to` keeps
  // its byte).
  void ShiftRight(int line, int from, int to);
  void ShiftLeft(int line, int from, int to);

 private:
  static std::size_t Index(int line, int column) {
    return static_cast<std::size_t>((line - 1) * LineCells + (column - 1));
  }
  std::array<unsigned char, BufferLines * LineCells> cells_{};
};

}  // namespace talvo::editor
