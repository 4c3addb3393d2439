#pragma once
// The console layer's own record of the 80x25 screen's cursor, with the DOS
// rules for the bytes that act (CR, LF, BS, BEL) and for the right margin and
// the bottom row. The terminal, plain and virtual consoles all move their
// cursor through it, so the position is known without asking the terminal.

#include <cstddef>

#include "platform/console.h"

namespace talvo {

// What writing one byte does.
enum class ByteAction { Glyph, CarriageReturn, LineFeed, Backspace, Bell };

constexpr ByteAction ActionOf(unsigned char byte) {
  switch (byte) {
    case 7: return ByteAction::Bell;
    case 8: return ByteAction::Backspace;
    case 10: return ByteAction::LineFeed;
    case 13: return ByteAction::CarriageReturn;
    default: return ByteAction::Glyph;
  }
}

// Cuts a colour to what the screen holds: 16 foregrounds, 8 backgrounds.
constexpr int ForegroundColour(int colour) { return colour & 15; }
constexpr int BackgroundColour(int colour) { return colour & 7; }

class ScreenCursor {
 public:
  int column() const { return column_; }
  int row() const { return row_; }

  // Places the cursor; a position off the screen is ignored, as on DOS.
  void MoveTo(int column, int row) {
    if (column < 1 || column > ScreenColumns || row < 1 || row > ScreenRows) return;
    column_ = column;
    row_ = row;
  }
  void CarriageReturn() { column_ = 1; }
  // True when the screen has to scroll up one row (the cursor was on the
  // bottom row and stays there).
  bool LineFeed() {
    if (row_ < ScreenRows) {
      ++row_;
      return false;
    }
    return true;
  }
  // True when the cursor moved (it does not move left of column 1).
  bool Backspace() {
    if (column_ == 1) return false;
    --column_;
    return true;
  }
  // After a glyph is put at the cursor. Returns true when that was the last
  // column: the cursor is then at the start of the next row, and the result
  // of LineFeed is in *scrolled.
  // After count glyphs in a row, as count calls of AdvanceAfterGlyph would
  // leave it (the rows scrolled are not counted).
  void AdvanceAfterGlyphs(std::size_t count) {
    const std::size_t cells = static_cast<std::size_t>(column_ - 1) + count;
    column_ = static_cast<int>(cells % ScreenColumns) + 1;
    const std::size_t rows = cells / ScreenColumns;
    row_ = rows >= static_cast<std::size_t>(ScreenRows - row_) ? ScreenRows
                                                               : row_ + static_cast<int>(rows);
  }
  bool AdvanceAfterGlyph(bool* scrolled) {
    *scrolled = false;
    if (column_ < ScreenColumns) {
      ++column_;
      return false;
    }
    column_ = 1;
    *scrolled = LineFeed();
    return true;
  }

 private:
  int column_ = 1;
  int row_ = 1;
};

}  // namespace talvo
