#pragma once
// The console of the tests: an 80x25 screen of cells (character byte and
// colours) with the cursor, a transcript of every byte written, and a queue of
// keys that the test fills beforehand. When the queue is empty a read ends the
// program with exit code 1, as end of input does on the real console.

#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console.h"
#include "platform/console_screen.h"

namespace talvo {

struct ScreenCell {
  char character = ' ';
  int foreground = colour::LightGrey;
  int background = colour::Black;
};

class VirtualConsole : public Console {
 public:
  VirtualConsole();

  // Console
  void Write(std::string_view text) override;
  void SetColour(int foreground, int background) override;
  void SetForeground(int foreground) override;
  void SetBackground(int background) override;
  void ClearScreen() override;
  void ClearToEndOfLine() override;
  void GotoXY(int column, int row) override;
  int WhereX() const override { return cursor_.column(); }
  int WhereY() const override { return cursor_.row(); }
  void SetCursorShape(CursorShape shape) override { shape_ = shape; }
  bool KeyPressed() override;
  int ReadKey() override;
  std::string ReadLine(std::size_t maxLength) override;
  void DiscardWaitingKeys() override;
  void StartTone(int hertz) override { tones_.push_back(hertz); }
  void StopTone() override { ++toneStops_; }
  void Delay(int milliseconds) override { delays_.push_back(milliseconds); }
  void Flush() override { ++flushes_; }

  // Keys for the program to read, in order.
  void PushKeys(std::string_view text);       // each byte one key
  void PushLine(std::string_view text);       // the text, then Enter
  void PushKey(int code);                     // one key code (13 Enter, 27 Esc)
  void PushExtended(int scanCode);            // 0, then the scan code
  // Keys the user has typed ahead: KeyPressed sees them and
  // DiscardWaitingKeys throws them away (the keys above it leaves alone).
  void PushTypedAhead(std::string_view text);
  std::size_t PendingKeys() const { return keys_.size(); }
  // Called when the program wants a key and the queue is empty; it may push
  // more keys (for answers that depend on what the screen shows). When it
  // pushes none, the read ends the program with exit code 1.
  void WhenKeysRunOut(std::function<void(VirtualConsole&)> refill) { refill_ = std::move(refill); }

  // The screen, rows and columns counted from 1.
  std::string RowText(int row) const;      // all 80 characters
  std::string RowTrimmed(int row) const;   // without trailing blanks
  // The 25 rows without trailing blanks, trailing empty rows left out, joined
  // by line feeds (readable in a failed test's message).
  std::string ScreenText() const;
  // True when some row holds the text.
  bool ShowsText(std::string_view text) const;
  // The first row (from 1) that holds the text, or 0.
  int RowOf(std::string_view text) const;
  const ScreenCell& Cell(int column, int row) const;
  int Foreground() const { return foreground_; }
  int Background() const { return background_; }
  CursorShape Shape() const { return shape_; }

  // Every byte given to Write, in order (echo of ReadLine included).
  const std::string& Transcript() const { return transcript_; }
  // The transcript split at line ends (CR LF or LF; lone CRs kept).
  std::vector<std::string> TranscriptLines() const;
  void ClearTranscript() { transcript_.clear(); }

  const std::vector<int>& Delays() const { return delays_; }
  const std::vector<int>& Tones() const { return tones_; }
  int ToneStops() const { return toneStops_; }
  int Bells() const { return bells_; }
  int Flushes() const { return flushes_; }
  int Discards() const { return discards_; }

 private:
  ScreenCell Blank() const;
  void ScrollUp();
  ScreenCell& At(int column, int row);

  std::vector<ScreenCell> cells_;
  ScreenCursor cursor_;
  int foreground_ = colour::LightGrey;
  int background_ = colour::Black;
  CursorShape shape_ = CursorShape::Underline;
  struct QueuedKey {
    int code;
    bool typedAhead;
  };
  std::deque<QueuedKey> keys_;
  std::function<void(VirtualConsole&)> refill_;
  std::string transcript_;
  std::vector<int> delays_;
  std::vector<int> tones_;
  int toneStops_ = 0;
  int bells_ = 0;
  int flushes_ = 0;
  int discards_ = 0;
};

}  // namespace talvo
