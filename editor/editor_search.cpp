// Ctrl-F and Ctrl-A.

#include "editor/cursor_moves.h"
#include "editor/editor.h"
#include "editor/search.h"

namespace talvo::editor {

void Editor::Search(bool again) {
  int start = 1;
  if (!again) {
    screen_.Prompt("Text to locate: ", colour::Yellow);
    const std::string text = console_.ReadLine(SearchTextLength);
    state_.SearchText = UpperCased(text);
    if (text.empty()) return;
    MoveToTop(state_);
  } else {
    if (state_.SearchText.empty()) return;
    screen_.Prompt("Search again: " + state_.SearchText, colour::Yellow);
    start = state_.CursorLine + 1;
  }
  screen_.Prompt("Searching: ", colour::LightRed);
  console_.SetForeground(colour::Yellow);
  console_.Write(state_.SearchText);
  const std::optional<SearchHit> hit = FindText(buffer_, start, state_.SearchText);
  if (!hit) {
    MoveToTop(state_);
    return;
  }
  state_.CursorLine = hit->line;
  state_.CursorColumn = hit->column;
  state_.WindowTop = hit->line - 1;
}

}  // namespace talvo::editor
