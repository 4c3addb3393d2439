// The reader's prompt: the current and the highest number, then the keys.

#include <string>

#include "archive/reader.h"
#include "core/prompts.h"
#include "core/text.h"

namespace talvo::archive {

namespace {

constexpr std::string_view MorePrompt =
    "[ENTER] = MORE, F)rwd, B)ack, D)el, E)xport, #)jump, L)ibrary, Q)uit: ";
constexpr std::string_view NextPrompt =
    "[ENTER] = NEXT, F)rwd, B)ack, D)el, E)xport, #)jump, L)ibrary, Q)uit: ";

// One key; keys typed ahead behind it are thrown away. An extended key (0 and
// its scan code) is taken whole and gives 0.
int ReadPromptKey(Console& console) {
  const int key = ReadAnswerKey(console);
  console.DiscardWaitingKeys();
  return key;
}

}  // namespace

int ArchiveReader::Prompt(bool atEnd) {
  const std::string text = std::to_string(current_) + "/" + std::to_string(scan_.highest) + "  " +
                           std::string(atEnd ? NextPrompt : MorePrompt);
  const int column = console_.WhereX();
  console_.SetForeground(colour::LightRed);
  console_.Write(text);
  console_.SetForeground(colour::LightGrey);
  // A prompt that ran over the bottom row scrolled the screen: it began as
  // many rows above the cursor as it took below its first one.
  const int row = console_.WhereY() - static_cast<int>((column - 1 + text.size()) / ScreenColumns);
  console_.SetCursorShape(CursorShape::Underline);
  const int key = ReadPromptKey(console_);
  console_.SetCursorShape(CursorShape::Hidden);
  for (int r = row < 1 ? 1 : row; r <= ScreenRows; ++r) {
    console_.GotoXY(r == row ? column : 1, r);
    console_.ClearToEndOfLine();
  }
  console_.GotoXY(column, row < 1 ? 1 : row);
  return key;
}

void ArchiveReader::WaitAfterFailure() {
  console_.SetForeground(colour::LightRed);
  console_.Write("Press any key to go on...");
  console_.SetForeground(colour::LightGrey);
  console_.SetCursorShape(CursorShape::Underline);
  ReadPromptKey(console_);
  console_.SetCursorShape(CursorShape::Hidden);
}

}  // namespace talvo::archive
