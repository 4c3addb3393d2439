#include "platform/testing/virtual_console.h"

#include <algorithm>
#include <stdexcept>

#include "platform/console_line.h"
#include "platform/exit.h"

namespace talvo {

VirtualConsole::VirtualConsole() : cells_(ScreenColumns * ScreenRows) {}

ScreenCell VirtualConsole::Blank() const {
  return ScreenCell{' ', foreground_, background_};
}

ScreenCell& VirtualConsole::At(int column, int row) {
  return cells_[static_cast<std::size_t>((row - 1) * ScreenColumns + (column - 1))];
}

const ScreenCell& VirtualConsole::Cell(int column, int row) const {
  if (column < 1 || column > ScreenColumns || row < 1 || row > ScreenRows)
    throw std::out_of_range("cell off the screen");
  return cells_[static_cast<std::size_t>((row - 1) * ScreenColumns + (column - 1))];
}

void VirtualConsole::ScrollUp() {
  std::move(cells_.begin() + ScreenColumns, cells_.end(), cells_.begin());
  std::fill(cells_.end() - ScreenColumns, cells_.end(), Blank());
}

void VirtualConsole::Write(std::string_view text) {
  transcript_.append(text);
  for (const char c : text) {
    switch (ActionOf(static_cast<unsigned char>(c))) {
      case ByteAction::Bell: ++bells_; break;
      case ByteAction::Backspace: cursor_.Backspace(); break;
      case ByteAction::CarriageReturn: cursor_.CarriageReturn(); break;
      case ByteAction::LineFeed:
        if (cursor_.LineFeed()) ScrollUp();
        break;
      case ByteAction::Glyph: {
        At(cursor_.column(), cursor_.row()) = ScreenCell{c, foreground_, background_};
        bool scrolled = false;
        cursor_.AdvanceAfterGlyph(&scrolled);
        if (scrolled) ScrollUp();
        break;
      }
    }
  }
}

void VirtualConsole::SetColour(int foreground, int background) {
  SetForeground(foreground);
  SetBackground(background);
}
void VirtualConsole::SetForeground(int foreground) { foreground_ = ForegroundColour(foreground); }
void VirtualConsole::SetBackground(int background) { background_ = BackgroundColour(background); }

void VirtualConsole::ClearScreen() {
  std::fill(cells_.begin(), cells_.end(), Blank());
  cursor_.MoveTo(1, 1);
}

void VirtualConsole::ClearToEndOfLine() {
  for (int column = cursor_.column(); column <= ScreenColumns; ++column)
    At(column, cursor_.row()) = Blank();
}

void VirtualConsole::GotoXY(int column, int row) { cursor_.MoveTo(column, row); }

bool VirtualConsole::KeyPressed() { return !keys_.empty(); }

int VirtualConsole::ReadKey() {
  if (keys_.empty() && refill_) refill_(*this);
  if (keys_.empty()) EndProgram(1);
  const int code = keys_.front().code;
  keys_.pop_front();
  return code;
}

void VirtualConsole::DiscardWaitingKeys() {
  ++discards_;
  while (!keys_.empty() && keys_.front().typedAhead) keys_.pop_front();
}

std::string VirtualConsole::ReadLine(std::size_t maxLength) {
  return ReadEditedLine(*this, maxLength);
}

void VirtualConsole::PushKeys(std::string_view text) {
  for (const char c : text) PushKey(static_cast<unsigned char>(c));
}
void VirtualConsole::PushLine(std::string_view text) {
  PushKeys(text);
  PushKey(key::Enter);
}
void VirtualConsole::PushKey(int code) { keys_.push_back({code, false}); }
void VirtualConsole::PushExtended(int scanCode) {
  PushKey(0);
  PushKey(scanCode);
}
void VirtualConsole::PushTypedAhead(std::string_view text) {
  for (const char c : text) keys_.push_back({static_cast<unsigned char>(c), true});
}

std::string VirtualConsole::RowText(int row) const {
  std::string text;
  for (int column = 1; column <= ScreenColumns; ++column) text.push_back(Cell(column, row).character);
  return text;
}

std::string VirtualConsole::RowTrimmed(int row) const {
  std::string text = RowText(row);
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

std::string VirtualConsole::ScreenText() const {
  int last = ScreenRows;
  while (last > 0 && RowTrimmed(last).empty()) --last;
  std::string text;
  for (int row = 1; row <= last; ++row) {
    text += RowTrimmed(row);
    text += '\n';
  }
  return text;
}

int VirtualConsole::RowOf(std::string_view text) const {
  for (int row = 1; row <= ScreenRows; ++row)
    if (RowText(row).find(text) != std::string::npos) return row;
  return 0;
}

bool VirtualConsole::ShowsText(std::string_view text) const { return RowOf(text) != 0; }

std::vector<std::string> VirtualConsole::TranscriptLines() const {
  std::vector<std::string> lines;
  std::string line;
  for (std::size_t i = 0; i < transcript_.size(); ++i) {
    const char c = transcript_[i];
    if (c == '\r' && i + 1 < transcript_.size() && transcript_[i + 1] == '\n') continue;
    if (c == '\n') {
      lines.push_back(line);
      line.clear();
    } else {
      line.push_back(c);
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

}  // namespace talvo
