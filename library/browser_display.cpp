// Showing messages: the next one from the library file, page by page, or the
// held copy of the current one again.

#include <string>

#include "core/flash_message.h"
#include "core/text.h"
#include "library/browser.h"
#include "library/prompts.h"

namespace talvo::library {

namespace {
constexpr char SeparatorCharacter = '\xC4';  // code page 437 horizontal line
constexpr std::size_t SeparatorLength = 78;
}  // namespace

int MessageLineColour(std::string_view line) {
  int shown = colour::Cyan;
  if (Contains(line, "FLASH MESSAGE FOR") || Contains(line, "Date:") || Contains(line, "From:") ||
      Contains(line, "Subj:") || StartsWith(line, TrailerMark))
    shown = colour::LightGrey;
  if (StartsWith(line, ">")) shown = colour::Green;  // quoted text wins
  return shown;
}

void LibraryBrowser::ShowMessageLine(std::string_view line) {
  console_.SetForeground(MessageLineColour(line));
  console_.WriteLine(line);
  console_.SetForeground(colour::LightGrey);
}

void LibraryBrowser::ReadMessageLine(std::string& line, bool firstOfMessage) {
  library_.ReadLine(line);
  ++lineNumber_;
  if (firstOfMessage) ++messageNumber_;
  if (EndsMessage(line)) return;
  // Once the held lines are full, later lines take the place of the last one.
  if (heldLines_.size() < HeldLineCount) {
    heldLines_.push_back(Cut(line, HeldLineLength));
  } else {
    heldLines_.back() = Cut(line, HeldLineLength);
  }
}

void LibraryBrowser::ReadOnToEnd(std::string& lastLine) {
  while (!EndsMessage(lastLine) && !library_.AtEnd()) ReadMessageLine(lastLine, false);
}

bool LibraryBrowser::AskForMore() { return AskInRed(console_, "-- MORE (Y/n) --") != 'N'; }

void LibraryBrowser::WriteSeparatorAndStatistics() {
  console_.SetForeground(colour::LightGrey);
  console_.WriteLine(std::string(SeparatorLength, SeparatorCharacter));
  console_.SetForeground(colour::Yellow);
  console_.Write("Statistics:  ");
  console_.SetForeground(colour::Green);
  console_.WriteLine("Message = " + std::to_string(messageNumber_) +
                     "  Line = " + std::to_string(lineNumber_) + "  Library = " + currentLibrary_);
  console_.SetForeground(colour::LightGrey);
}

LibraryBrowser::Step LibraryBrowser::ShowNextMessage() {
  console_.ClearScreen();
  heldLines_.clear();
  screenLines_ = 0;
  std::string line;
  bool first = true;
  for (;;) {
    if (library_.AtEnd()) {
      // Past the last message the browser wraps around to the first. A last
      // message without a terminator line ends with the file.
      if (first) return Step::OpenAtStart;
      break;
    }
    ReadMessageLine(line, first);
    first = false;
    ++screenLines_;
    if (!EndsMessage(line)) ShowMessageLine(line);
    if (displayMode_ == DisplayMode::Index && screenLines_ >= IndexLines) {
      ReadOnToEnd(line);
      break;
    }
    if (EndsMessage(line)) break;
    if (screenLines_ >= PageLines) {
      screenLines_ = 0;
      if (!AskForMore()) {
        ReadOnToEnd(line);
        break;
      }
    }
  }
  WriteSeparatorAndStatistics();
  return Step::Menu;
}

LibraryBrowser::Step LibraryBrowser::ShowHeldMessage() {
  console_.ClearScreen();
  int shown = 0;
  for (const std::string& line : heldLines_) {
    ++shown;
    ShowMessageLine(line);
    if (displayMode_ == DisplayMode::Index && shown >= IndexLines) break;
    if (shown >= PageLines) {
      if (!AskForMore()) break;
      shown = 0;
    }
  }
  WriteSeparatorAndStatistics();
  return Step::Menu;
}

}  // namespace talvo::library
