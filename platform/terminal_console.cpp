#include "platform/terminal_console.h"

#include <sys/ioctl.h>

#include <cstdlib>

#include "platform/cp437.h"
#include "platform/terminal_state.h"

namespace talvo {
namespace {

// ANSI colour index of each DOS colour 0 to 7 (DOS orders blue-green-red,
// ANSI red-green-blue).
constexpr int kAnsiOfDos[8] = {0, 4, 2, 6, 1, 5, 3, 7};

}  // namespace

std::string ColourSequence(int foreground, int background) {
  const int fg = ForegroundColour(foreground);
  const int bg = BackgroundColour(background);
  const int fgCode = (fg < 8 ? 30 : 90) + kAnsiOfDos[fg & 7];
  return "\x1b[" + std::to_string(fgCode) + ";" + std::to_string(40 + kAnsiOfDos[bg]) + "m";
}

std::string CursorShapeSequence(CursorShape shape) {
  switch (shape) {
    case CursorShape::Hidden: return "\x1b[?25l";
    case CursorShape::Underline: return "\x1b[?25h\x1b[3 q";
    case CursorShape::Block: return "\x1b[?25h\x1b[1 q";
  }
  return {};
}

TerminalConsole::TerminalConsole(int inputFd, int outputFd)
    : StreamConsole(inputFd, outputFd), outputFd_(outputFd) {
  InstallTerminalSignalHandlers();
  const char* term = std::getenv("TERM");
  coloursWanted_ = std::getenv("NO_COLOR") == nullptr && !(term && std::string_view(term) == "dumb");
}

TerminalConsole::~TerminalConsole() { Restore(); }

void TerminalConsole::Restore() {
  Flush();
  ResetTerminalScreen();
  input_.Suspend();
}

void TerminalConsole::Sequence(std::string_view text) {
  Output().append(text);
  NoteTerminalScreenChanged(outputFd_);
}

void TerminalConsole::SendColour() {
  if (coloursWanted_ && colourChosen_ && !colourSent_) {
    Sequence(ColourSequence(foreground_, background_));
    colourSent_ = true;
  }
}

void TerminalConsole::Write(std::string_view text) {
  std::string& out = Output();
  for (const char c : text) {
    const unsigned char byte = static_cast<unsigned char>(c);
    switch (ActionOf(byte)) {
      case ByteAction::Bell: out.push_back('\a'); break;
      case ByteAction::Backspace:
        if (cursor_.Backspace()) out.push_back('\b');
        break;
      case ByteAction::CarriageReturn:
        cursor_.CarriageReturn();
        out.push_back('\r');
        break;
      case ByteAction::LineFeed:
        SendColour();  // a scrolled-in row takes the background
        cursor_.LineFeed();
        out.push_back('\n');
        break;
      case ByteAction::Glyph: {
        SendColour();
        AppendGlyphUtf8(out, byte);
        bool scrolled = false;
        if (cursor_.AdvanceAfterGlyph(&scrolled)) out.append("\r\n");
        break;
      }
    }
  }
  NoteTerminalLineOpen(outputFd_, cursor_.column() != 1);
  FlushWhenLarge();
}

void TerminalConsole::SetColour(int foreground, int background) {
  SetForeground(foreground);
  SetBackground(background);
}

void TerminalConsole::SetForeground(int foreground) {
  colourChosen_ = true;
  if (ForegroundColour(foreground) != foreground_) colourSent_ = false;
  foreground_ = ForegroundColour(foreground);
}

void TerminalConsole::SetBackground(int background) {
  colourChosen_ = true;
  if (BackgroundColour(background) != background_) colourSent_ = false;
  background_ = BackgroundColour(background);
}

void TerminalConsole::ClearScreen() {
  SendColour();
  if (!regionSet_) {
    Sequence("\x1b[1;25r");
    regionSet_ = true;
  }
  Output().append("\x1b[H\x1b[2J");
  cursor_.MoveTo(1, 1);
  NoteTerminalLineOpen(outputFd_, false);
  FlushWhenLarge();
}

void TerminalConsole::ClearToEndOfLine() {
  SendColour();
  Output().append("\x1b[K");
}

void TerminalConsole::GotoXY(int column, int row) {
  if (column < 1 || column > ScreenColumns || row < 1 || row > ScreenRows) return;
  cursor_.MoveTo(column, row);
  Output().append("\x1b[" + std::to_string(row) + ";" + std::to_string(column) + "H");
  NoteTerminalLineOpen(outputFd_, column != 1);
}

void TerminalConsole::SetCursorShape(CursorShape shape) {
  shape_ = shape;
  shapeChanged_ = true;
  Sequence(CursorShapeSequence(shape));
}

void TerminalConsole::StartTone(int) {
  Output().push_back('\a');
  Flush();
}

void TerminalConsole::ReleaseTerminal() { Restore(); }

void TerminalConsole::FinishOutput() {
  // The shell's prompt comes on a fresh line below the output.
  if (cursor_.column() != 1) {
    Output().append("\r\n");
    cursor_.CarriageReturn();
    cursor_.LineFeed();
  }
  NoteTerminalLineOpen(outputFd_, false);
}

ScreenSize TerminalConsole::TerminalSize() const {
  winsize size{};
  if (ioctl(outputFd_, TIOCGWINSZ, &size) != 0 || size.ws_col == 0 || size.ws_row == 0)
    return {ScreenColumns, ScreenRows};
  return {size.ws_col, size.ws_row};
}

void TerminalConsole::ResumeTerminal() {
  input_.Resume();
  // The child may have changed colours and scroll region: send ours again.
  colourSent_ = false;
  regionSet_ = false;
  if (shapeChanged_) Sequence(CursorShapeSequence(shape_));
}

}  // namespace talvo
