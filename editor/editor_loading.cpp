// Reading the text in: the file to edit, a quoted message, an appended file.

#include <algorithm>
#include <memory>
#include <string>

#include "core/prompts.h"
#include "editor/cursor_moves.h"
#include "editor/editor.h"
#include "editor/file_kind.h"

namespace talvo::editor {
namespace {

constexpr std::size_t FileNameLength = 128;

std::string AppendPrompt() {
  return "Name of text file to append [or [" + std::string(EnterGlyph) + "]]    : ";
}

}  // namespace

LoadReport Editor::LoadFile(std::string_view name, const LoadSwitches& switches, int& position) {
  std::unique_ptr<TextReader> reader = host_.fs.OpenText(name);
  if (!reader) return {};
  LoadReport report = LoadLines(*reader, buffer_, state_, position, switches);
  reader.reset();
  if (report.overflowed) ShowOverflow();
  return report;
}

bool Editor::LoadAtStart() {
  const FileKind kind = KindOfFile(fileName_);
  state_.MessageFile = kind.messageFile;
  state_.PlainFile = kind.plainFile;
  state_.FirstEditableLine = kind.firstEditableLine;
  int position = 0;
  LoadReport loaded;
  if (!fileName_.empty()) {
    // Only a regular file: a device or a pipe could feed a line for ever.
    if (!host_.fs.FileExists(fileName_)) return false;
    console_.Write("Reading file... ");
    state_.CursorLine = 0;
    loaded = LoadFile(fileName_, LoadSwitches{false, false, kind.headerLinesAsRead}, position);
    if (!loaded.opened) return false;
    keepBackup_ = loaded.changesOnSave;
    // A file that loads whole is a few kilobytes (100 lines of 69).
    if (!keepBackup_ && !host_.fs.ReadFile(fileName_, loadedBytes_)) keepBackup_ = true;
    console_.Write("\r");
    console_.ClearToEndOfLine();
  }
  console_.SetForeground(colour::LightRed);
  console_.DiscardWaitingKeys();

  bool quoted = false;
  if (!quoteName_.empty()) {
    console_.DiscardWaitingKeys();
    console_.Write("Would you like to quote the message  [N/y] : ");
    const int answer = ReadAnswerKey(console_);
    console_.WriteLine();
    if (answer == 'Y') {
      quoted = true;
      LoadFile(quoteName_, LoadSwitches{true, true, false}, position);
    }
  }
  if (!quoted && kind.asksToAppend && position < BufferLines) {
    console_.Write("Would you like to append a text file [N/y] : ");
    if (ReadAnswerKey(console_) == 'Y') {
      console_.WriteLine();
      console_.Write(AppendPrompt());
      console_.SetForeground(colour::LightGrey);
      const std::string name = console_.ReadLine(FileNameLength);
      console_.WriteLine();
      if (!name.empty()) LoadFile(name, LoadSwitches{true, false, false}, position);
    }
  }

  state_.CursorColumn = 1;
  PlaceWindowByPage(state_);
  screen_.ForgetWindow();
  ShowLongLines(loaded);
  return true;
}

void Editor::ShowLongLines(const LoadReport& report) {
  if (report.firstLongLine == 0) return;
  std::string text = "Line " + std::to_string(report.firstLongLine);
  if (report.moreLongLines == 0)
    text += " is longer";
  else
    text += " and " + std::to_string(report.moreLongLines) + " more are longer";
  text += " than 69 characters and will be cut on saving.";
  screen_.Prompt(text, colour::LightRed);
  screen_.KeepPromptOnce();
}

void Editor::ShowOverflow() {
  if (console_.WhereY() >= WindowRows) {
    for (int row = 1; row <= 10; ++row) {
      console_.GotoXY(1, row);
      console_.ClearToEndOfLine();
    }
    console_.GotoXY(1, 1);
  }
  console_.Write("\r\n\r\n\r\n");
  console_.SetForeground(colour::LightRed);
  console_.WriteLine("File is longer than 100 lines and will be truncated at line 100...");
  console_.WriteLine();
  console_.SetForeground(colour::LightGrey);
  console_.Write("Press [" + std::string(EnterGlyph) + "] to proceed: ");
  console_.ReadLine(FileNameLength);
  console_.WriteLine();
  screen_.ForgetWindow();
}

void Editor::AppendTextFile() {
  if (state_.IsHeaderLine(state_.CursorLine)) return;
  console_.GotoXY(1, WindowRows);
  console_.ClearToEndOfLine();
  screen_.ForgetWindow();
  screen_.Prompt("", colour::LightRed);
  console_.Write(AppendPrompt());
  console_.SetForeground(colour::LightGrey);
  const std::string name = console_.ReadLine(FileNameLength);
  if (!name.empty()) {
    int position = state_.CursorLine;
    LoadFile(name, LoadSwitches{true, false, false}, position);
  }
  // As after loading: column 1 of the last line taken, the window by page.
  state_.CursorColumn = 1;
  state_.CursorLine = std::min(state_.CursorLine, BufferLines);
  PlaceWindowByPage(state_);
}

}  // namespace talvo::editor
