#pragma once
// The text console: 80 columns by 25 rows, counted from 1, code page 437 bytes.
// The same program code runs on the terminal (terminal_console.h), on plain
// standard output when that is not a terminal, and on the virtual screen of the
// tests (virtual_console.h).

#include <cstddef>
#include <string>
#include <string_view>

namespace talvo {

enum class CursorShape { Hidden, Underline, Block };

// DOS colour numbers.
namespace colour {
constexpr int Black = 0, Blue = 1, Green = 2, Cyan = 3, Red = 4, Magenta = 5, Brown = 6,
              LightGrey = 7, DarkGrey = 8, LightBlue = 9, LightGreen = 10, LightCyan = 11,
              LightRed = 12, LightMagenta = 13, Yellow = 14, White = 15;
}

// Keys as ReadKey returns them: one byte; an extended key is 0 followed by its
// scan code on the next call.
namespace key {
constexpr int Backspace = 8, Tab = 9, Enter = 13, Escape = 27;
constexpr int Up = 72, Down = 80, Left = 75, Right = 77, Home = 71, End = 79, PageUp = 73,
              PageDown = 81, Insert = 82, Delete = 83, CtrlLeft = 115, CtrlRight = 116,
              CtrlHome = 119, CtrlEnd = 117, F1 = 59, F10 = 68, AltQ = 16, AltR = 19,
              AltS = 31;
}

constexpr int ScreenColumns = 80;
constexpr int ScreenRows = 25;

struct ScreenSize {
  int columns;
  int rows;
};

class Console {
 public:
  virtual ~Console() = default;

  // Writes text at the cursor. CR returns to column 1, LF moves down a row
  // (scrolling at the bottom), BS moves left, BEL sounds; other bytes are shown.
  virtual void Write(std::string_view text) = 0;
  // Write of the text and then of CR LF.
  virtual void WriteLine(std::string_view text = {}) {
    Write(text);
    Write("\r\n");
  }
  // count lines, each ending with CR LF and holding no other LF, written as
  // WriteLine writes each one's text before its CR LF: a listing's many
  // lines in one call.
  virtual void WriteLines(std::string_view lines, std::size_t count) {
    (void)count;
    for (std::size_t start = 0; start < lines.size();) {
      const std::size_t lf = lines.find('\n', start);
      WriteLine(lines.substr(start, lf - 1 - start));
      start = lf + 1;
    }
  }

  virtual void SetColour(int foreground, int background) = 0;
  virtual void SetForeground(int foreground) = 0;
  virtual void SetBackground(int background) = 0;
  virtual void ClearScreen() = 0;        // cursor to 1,1
  virtual void ClearToEndOfLine() = 0;   // cursor stays
  virtual void GotoXY(int column, int row) = 0;
  virtual int WhereX() const = 0;
  virtual int WhereY() const = 0;
  virtual void SetCursorShape(CursorShape shape) = 0;

  // True when a key is waiting; does not take it. At the end of the input it
  // stays false, since no key will come: a loop that only polls must also
  // have another way out.
  virtual bool KeyPressed() = 0;
  // Waits at most this long for a key; true as soon as one is waiting (it is
  // not taken). False at once when the input has ended.
  virtual bool WaitForKey(int milliseconds) {
    if (KeyPressed()) return true;
    Delay(milliseconds);
    return KeyPressed();
  }
  // Takes one key without echo, waiting for it. End of input ends the program
  // with exit code 1.
  virtual int ReadKey() = 0;
  // Reads a line with echo; Backspace edits, Enter ends it (not echoed as a
  // line end by this call). Keeps at most maxLength characters.
  virtual std::string ReadLine(std::size_t maxLength) = 0;
  // Throws away keys typed ahead that are waiting now. Answers fed from a
  // file or a pipe, and the keys a test has queued, are not typed ahead and
  // stay for the reads that follow.
  virtual void DiscardWaitingKeys() {
    while (KeyPressed()) ReadKey();
  }

  virtual void StartTone(int hertz) = 0;
  virtual void StopTone() = 0;
  virtual void Delay(int milliseconds) = 0;

  // Makes everything written so far visible.
  virtual void Flush() = 0;

  // The size of the terminal the console draws on (it draws in the top-left
  // 80x25 of a larger one); 80x25 where there is no terminal.
  virtual ScreenSize TerminalSize() const { return {ScreenColumns, ScreenRows}; }
};

}  // namespace talvo
