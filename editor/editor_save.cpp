// Alt-Q: save and quit, quit without saving, or start the edit again.

#include <string>

#include "core/node_lock_guard.h"
#include "core/prompts.h"
#include "editor/editor.h"
#include "editor/saving.h"

namespace talvo::editor {
namespace {

constexpr std::string_view UnnamedFile = "TEMP.TXT";

}  // namespace

std::optional<Editor::Ending> Editor::SaveDialog() {
  console_.DiscardWaitingKeys();
  screen_.Prompt("Save and quit now (Y/n) [or R to RESTART the edit] : ", colour::LightRed);
  int answer = ReadAnswerKey(console_);
  if (answer == 'R') return Ending::Restart;
  if (answer == 'N') return Ending::Quit;
  console_.DiscardWaitingKeys();
  console_.Write("\r");
  console_.ClearToEndOfLine();
  if (!state_.PlainFile) {
    console_.SetForeground(colour::LightRed);
    console_.Write("Structure this text (y/N) : ");
    answer = ReadAnswerKey(console_);
    console_.Write("\r");
    console_.ClearToEndOfLine();
    if (answer == 'Y') {
      Structure();
      Format(FormatTrigger::AfterStructure);
    }
  }

  const std::string name = fileName_.empty() ? std::string(UnnamedFile) : fileName_;
  screen_.HideCursor();
  const int last = LastLineToSave(buffer_);
  for (int line = 1; line <= last; ++line)
    screen_.Prompt("Saving line #" + std::to_string(line) + "...\r", colour::LightRed);
  std::string failed = name;
  {
    // The file may be one the node's programs share (KIVRAN.RAW, a library
    // slot, a mail file): it is replaced under the node lock. When the lock
    // cannot be had the save fails like any other, and the text stays.
    const NodeLockGuard lock(host_, NodeLockGuard::GiveUp{}, [this](std::string_view line) {
      screen_.Prompt(line.substr(0, line.find('\r')), colour::LightRed);
    });
    if (lock.Held())
      failed = WriteEditedFile(host_.fs, name, SavedText(buffer_), keepBackup_,
                               fileName_.empty() || keepBackup_ ? nullptr : &loadedBytes_);
  }
  if (!failed.empty()) {
    // Nothing is lost: the text stays in the editor, and Alt-Q tries again.
    screen_.Prompt("Unable to write " + failed + ". Your text is still here.", colour::LightRed);
    screen_.KeepPromptOnce();
    return std::nullopt;
  }
  console_.WriteLine();
  return Ending::Saved;
}

}  // namespace talvo::editor
