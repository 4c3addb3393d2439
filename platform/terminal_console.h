#pragma once
// The console on a terminal: code page 437 shown as UTF-8, DOS colours,
// cursor moves and clears as ANSI/VT sequences. The console keeps the cursor
// position itself: a glyph put in column 80 is followed by CR LF, so the
// terminal wraps (and scrolls) where the DOS screen does, and from the first
// clear of the screen on, scrolling is kept to rows 1 to 25.

#include <string>

#include "platform/console_stream.h"

namespace talvo {

// SGR text for a DOS colour pair ("\x1b[94;41m" for light blue on red).
std::string ColourSequence(int foreground, int background);
// DECTCEM and DECSCUSR text for a cursor shape.
std::string CursorShapeSequence(CursorShape shape);

class TerminalConsole : public StreamConsole {
 public:
  TerminalConsole(int inputFd, int outputFd);
  ~TerminalConsole() override;

  void Write(std::string_view text) override;
  void SetColour(int foreground, int background) override;
  void SetForeground(int foreground) override;
  void SetBackground(int background) override;
  void ClearScreen() override;
  void ClearToEndOfLine() override;
  void GotoXY(int column, int row) override;
  void SetCursorShape(CursorShape shape) override;
  void StartTone(int hertz) override;

  void ReleaseTerminal() override;
  void ResumeTerminal() override;
  void FinishOutput() override;
  ScreenSize TerminalSize() const override;

 private:
  // Adds a sequence (noting that the terminal's look has changed).
  void Sequence(std::string_view text);
  // Sends the chosen colours if the terminal does not show them yet. Until a
  // program chooses a colour, text keeps the terminal's own colours.
  // Notes for a break (Ctrl-C) whether the line is left open.
  void SendColour();
  // Puts the terminal back to normal mode and its own look.
  void Restore();

  int outputFd_;
  // NO_COLOR set (to any value) or TERM=dumb: colours are never sent.
  bool coloursWanted_ = true;
  int foreground_ = colour::LightGrey;
  int background_ = colour::Black;
  bool colourChosen_ = false;
  bool colourSent_ = false;
  bool regionSet_ = false;
  bool shapeChanged_ = false;
  CursorShape shape_ = CursorShape::Underline;
};

}  // namespace talvo
