// Format, structure and unformat as the keys and the pause start them.

#include <cstdio>

#include "editor/editor.h"
#include "editor/typing.h"

namespace talvo::editor {

void Editor::Format(FormatTrigger trigger) {
  if (state_.PlainFile || state_.FormattedSinceKey) return;
  const int start = FormatStartLine(state_, trigger);
  screen_.Prompt("Formatting...", colour::LightRed);
  console_.Write("\r");
  screen_.HideCursor();
  FormatLines(buffer_, state_, start, probe_);
  state_.FormattedSinceKey = true;
}

void Editor::FormatAfterPause() {
  Format(FormatTrigger::Pause);
  // The word just typed across the line end now starts the cursor's line:
  // the cursor goes after it.
  if (state_.LastKeyPrintable && state_.CursorColumn == 1) {
    while (state_.CursorColumn < LineCells) {
      const unsigned char cell = buffer_.At(state_.CursorLine, state_.CursorColumn);
      if (cell == Blank || cell == EmptyCell) break;
      ++state_.CursorColumn;
    }
  }
}

void Editor::Structure() {
  if (state_.PlainFile) return;
  StructureLines(buffer_, state_, [this](int line) {
    char progress[32];
    std::snprintf(progress, sizeof progress, "Structuring Line: %3d", line);
    screen_.Prompt(progress, colour::LightRed);
  });
  screen_.ClearPromptRow();
}

void Editor::Unformat() {
  screen_.Prompt("Unformatting...", colour::LightRed);
  console_.Write("\r");
  screen_.HideCursor();
  UnformatLines(buffer_, state_);
}

}  // namespace talvo::editor
