// F)ind: the whole library file, terminator lines included, scrolls past with
// the lines that hold the search text in white, each followed by a look at
// the lines after it. Every way out starts the browser again at the first
// message.

#include <memory>
#include <string>
#include <string_view>

#include "core/prompts.h"
#include "core/library_file.h"
#include "core/text_search.h"
#include "core/text_search_lines.h"
#include "library/browser.h"
#include "library/prompts.h"

namespace talvo::library {

namespace {

constexpr int SlowLineDelayMs = 150;
constexpr int LinesAfterMatch = 10;
constexpr std::size_t SearchTextLength = 128;
// Fast display looks at the keyboard once in this many lines: a test per line
// would cost more than the search itself, and the lines go by too fast to
// see where the pause falls.
constexpr long FastKeyTestInterval = 1024;

}  // namespace

bool LibraryBrowser::PauseIfKeyPressed() {
  return AskInRed(console_, "-- PAUSED -- Press Q to QUIT, SPACE BAR to resume: ") != 'Q';
}

LibraryBrowser::Step LibraryBrowser::Find() {
  fastDisplay_ = true;
  // Find reads the file on its own, as views into the reader's buffer; the
  // browser opens the library again at its start afterwards.
  library_.Close();
  const std::unique_ptr<TextReader> reader = host_.fs.OpenText(currentLibrary_);
  if (!reader) return OpenAtStart();

  console_.Write("\r");
  console_.ClearToEndOfLine();
  console_.SetForeground(colour::LightGrey);
  console_.WriteLine("While searching, use SPACE BAR to pause display, Q to QUIT.");
  const int column = console_.WhereX();
  const int row = console_.WhereY();
  Ask(console_, "Search for what: ");
  std::string searchText = ReadAnswerLine(console_, SearchTextLength);
  if (searchText.empty()) return OpenAtStart();
  console_.GotoXY(column, row);
  console_.ClearToEndOfLine();
  Ask(console_, "Use FAST display [Y/n] : ");
  if (!ReadYesNo(console_, true)) fastDisplay_ = false;
  const TextSearch search(searchText, LetterCase::Ignored);
  LineSearch lines(*reader, search, LibraryLineLength);
  console_.ClearScreen();

  std::string_view line;
  bool matched = false;
  for (long lineCount = 0;; ++lineCount) {
    // Fast display: the lines before the next find and the next look at the
    // keyboard that go out as they stand are written together.
    if (fastDisplay_ && lineCount % FastKeyTestInterval != 0) {
      std::size_t count = 0;
      const std::string_view plain = lines.TakePlainLines(
          static_cast<std::size_t>(FastKeyTestInterval - lineCount % FastKeyTestInterval), count);
      if (count > 0) {
        console_.SetForeground(colour::LightGrey);
        console_.WriteLines(plain, count);
        lineCount += static_cast<long>(count) - 1;  // and the loop's step
        continue;
      }
    }
    if (!lines.ReadLine(line, matched)) {
      console_.WriteLine();
      Ask(console_,
                  "End of search.  Press [" + std::string(EnterGlyph) + "] to proceed: ");
      WaitForEnter(console_);
      return OpenAtStart();
    }
    console_.SetForeground(matched ? colour::White : colour::LightGrey);
    console_.WriteLine(line);
    if (!fastDisplay_) console_.Delay(SlowLineDelayMs);
    if ((!fastDisplay_ || lineCount % FastKeyTestInterval == 0) && console_.KeyPressed() &&
        !PauseIfKeyPressed())
      return OpenAtStart();
    if (!matched) continue;

    console_.SetForeground(colour::LightGrey);
    bool followingMatched = false;
    for (int following = 0; following < LinesAfterMatch && lines.ReadLine(line, followingMatched);
         ++following) {
      if (!fastDisplay_) console_.Delay(SlowLineDelayMs);
      console_.WriteLine(line);
    }
    if (!AskForMore()) return OpenAtStart();
  }
}

}  // namespace talvo::library
