#pragma once
// The console when standard output is not a terminal: the bytes written go out
// unchanged (CR included), colour, cursor and clear commands write nothing,
// and the cursor position is still kept.

#include "platform/console_stream.h"

namespace talvo {

class PlainConsole : public StreamConsole {
 public:
  PlainConsole(int inputFd, int outputFd) : StreamConsole(inputFd, outputFd) {}

  void Write(std::string_view text) override;
  void WriteLine(std::string_view text = {}) override;
  void WriteLines(std::string_view lines, std::size_t count) override;
  void SetColour(int, int) override {}
  void SetForeground(int) override {}
  void SetBackground(int) override {}
  void ClearScreen() override { cursor_.MoveTo(1, 1); }
  void ClearToEndOfLine() override {}
  void GotoXY(int column, int row) override { cursor_.MoveTo(column, row); }
  void SetCursorShape(CursorShape) override {}
  void StartTone(int) override {}
};

}  // namespace talvo
