#include "archive/reader.h"

#include <algorithm>

#include "archive/line_colour.h"
#include "core/flash_message.h"
#include "platform/exit.h"

namespace talvo::archive {

void ArchiveReader::Run() {
  Scan();
  console_.ClearScreen();
  current_ = 1;
  direction_ = Direction::Forward;
  while (!scan_.Empty()) {
    console_.DiscardWaitingKeys();
    console_.SetCursorShape(CursorShape::Hidden);
    if (current_ < scan_.lowest) current_ = scan_.highest;
    std::vector<std::string> lines;
    if (!ReadMessage(lines)) {
      PassOverMissing();
      continue;
    }
    misses_ = 0;
    rescans_ = 0;
    ShowMessage(lines);
  }
  End();
}

void ArchiveReader::Scan() {
  scan_ = ScanArchive(host_, directory_);
  if (scan_.Empty()) End();
}

void ArchiveReader::End() {
  console_.ClearScreen();
  console_.SetCursorShape(CursorShape::Underline);
  EndProgram(exitCode_);
}

// Stepping one number at a time would pass over the same numbers: the scan
// tells where the next file lies. Files that went away since the scan are
// noticed after a round without any, by scanning again.
void ArchiveReader::PassOverMissing() {
  if (++misses_ > scan_.count + 2) {
    // Files that are there but cannot be read end the reader as an empty
    // archive does, rather than being searched for ever.
    if (++rescans_ > 1) End();
    misses_ = 0;
    Scan();
  }
  if (direction_ == Direction::Forward) {
    current_ = current_ >= scan_.highest ? 1 : scan_.NextAbove(current_);
  } else {
    current_ = std::max(1L, scan_.NextBelow(current_));
  }
}

bool ArchiveReader::ReadMessage(std::vector<std::string>& lines) {
  auto file = host_.fs.OpenText(CurrentFile());
  if (!file) return false;
  std::string line;
  while (file->ReadLine(line, MessageLineLength)) lines.push_back(line);
  return true;
}

void ArchiveReader::ShowMessage(const std::vector<std::string>& lines) {
  console_.ClearScreen();
  console_.SetForeground(colour::White);
  console_.Write("Archive File: " + CurrentFile());
  console_.SetForeground(colour::LightGrey);
  console_.WriteLine();
  linesShown_ = 0;
  for (const std::string& line : lines) {
    console_.SetForeground(ArchiveLineColour(line));
    console_.WriteLine(line);
    console_.SetForeground(colour::LightGrey);
    if (++linesShown_ < PageLines) continue;
    linesShown_ = 0;
    if (Act(Prompt(false))) return;
  }
  console_.DiscardWaitingKeys();
  for (; linesShown_ < PageLines; ++linesShown_) console_.WriteLine();
  if (Act(Prompt(true))) return;
  console_.ClearScreen();
  Forward();
}

}  // namespace talvo::archive
