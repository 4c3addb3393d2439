#include "editor/editor.h"

#include <algorithm>

#include "core/full_screen.h"
#include "editor/cursor_moves.h"
#include "editor/program.h"
#include "editor/typing.h"

namespace talvo::editor {
namespace {

constexpr int CtrlA = 1, CtrlF = 6, CtrlK = 11, CtrlL = 12, CtrlO = 15, CtrlP = 16, CtrlR = 18,
              CtrlU = 21, CtrlY = 25;

}  // namespace

int Run(Host& host, const std::vector<std::string>& args) {
  RequireFullScreen(host.console);
  return Editor(host, args).Run();
}

Editor::Editor(Host& host, const std::vector<std::string>& args)
    : host_(host),
      console_(host.console),
      fileName_(args.empty() ? "" : args[0]),
      quoteName_(args.size() > 1 ? args[1] : ""),
      screen_(host.console) {}

int Editor::Run() {
  for (;;) {
    StartAfresh();
    if (!LoadAtStart()) {
      // Ended at once; the line says why, and the exit code that it failed.
      EndScreen();
      console_.WriteLine("Unable to open " + fileName_ + ".");
      return 1;
    }
    AfterKey();
    if (Edit() != Ending::Restart) break;
  }
  EndScreen();
  return 0;
}

void Editor::StartAfresh() {
  buffer_.Clear();
  state_ = EditorState{};
  probe_ = WrapProbe{};
  keepBackup_ = false;
  loadedBytes_.clear();
  screen_.Build();
}

void Editor::EndScreen() {
  console_.SetColour(colour::LightGrey, colour::Black);
  console_.SetCursorShape(CursorShape::Underline);
  console_.ClearScreen();
}

Editor::Ending Editor::Edit() {
  for (;;) {
    if (state_.InsertMode && !state_.FormattedSinceKey && !console_.WaitForKey(ReformatPauseMs)) {
      FormatAfterPause();
      AfterKey();
      continue;
    }
    const int key = console_.ReadKey();
    state_.FormattedSinceKey = false;
    state_.HighlightCursorLine = false;
    state_.LastKeyPrintable = false;
    const std::optional<Ending> ending = key == 0 ? ExtendedKey(console_.ReadKey()) : PlainKey(key);
    if (ending) return *ending;
    AfterKey();
  }
}

void Editor::AfterKey() {
  PlaceWindow(state_);
  screen_.DrawWindow(buffer_, state_, state_.RedrawRequested);
  state_.RedrawRequested = false;
  screen_.ClearPromptRow();
  screen_.DrawStatus(state_);
  screen_.PlaceCursor(state_);
}

std::optional<Editor::Ending> Editor::PlainKey(int key) {
  if (key >= ' ' && key <= '~') {
    state_.LastKeyPrintable = true;
    if (state_.InsertMode) {
      TypeInInsertMode(buffer_, state_, static_cast<unsigned char>(key));
      state_.HighlightCursorLine = true;
    } else {
      TypeInOverwriteMode(buffer_, state_, static_cast<unsigned char>(key));
    }
    return std::nullopt;
  }
  switch (key) {
    case key::Enter:
      if (state_.InsertMode) {
        SplitLine(buffer_, state_);
      } else {
        state_.CursorLine = std::min(state_.CursorLine + 1, BufferLines);
        state_.CursorColumn = 1;
      }
      break;
    case key::Backspace:
      if (state_.CursorColumn >= 2) {
        --state_.CursorColumn;
        DeleteCell(buffer_, state_.CursorLine, state_.CursorColumn);
        if (state_.InsertMode) Format(FormatTrigger::Deletion);
      } else {
        BackspaceToPreviousLine(buffer_, state_);
      }
      break;
    case key::Tab:
      TabKey(buffer_, state_);
      console_.DiscardWaitingKeys();
      break;
    case CtrlF: Search(false); break;
    case CtrlA: Search(true); break;
    case CtrlY:
      buffer_.RemoveLine(state_.CursorLine);
      console_.DiscardWaitingKeys();
      break;
    case CtrlL:
      InsertBlankLine(buffer_, state_.CursorLine);
      console_.DiscardWaitingKeys();
      break;
    case CtrlO: DosShell(); break;
    case CtrlR: Format(FormatTrigger::CtrlR); break;
    case CtrlK:
      Structure();
      Format(FormatTrigger::AfterStructure);
      break;
    case CtrlU: Unformat(); break;
    case CtrlP: AppendTextFile(); break;
    default: state_.RedrawRequested = true; break;
  }
  return std::nullopt;
}

std::optional<Editor::Ending> Editor::ExtendedKey(int scanCode) {
  switch (scanCode) {
    case key::Up:
    case key::Down:
      if (scanCode == key::Up)
        MoveUp(buffer_, state_);
      else
        MoveDown(buffer_, state_);
      state_.HighlightCursorLine = true;
      console_.DiscardWaitingKeys();
      break;
    case key::Left: MoveLeft(state_); break;
    case key::Right: MoveRight(buffer_, state_); break;
    case key::Home: MoveHome(state_); break;
    case key::End: MoveEnd(buffer_, state_); break;
    case key::CtrlLeft: MoveWordLeft(buffer_, state_); break;
    case key::CtrlRight: MoveWordRight(buffer_, state_); break;
    case key::PageUp:
    case key::PageDown:
      if (scanCode == key::PageUp)
        MovePageUp(state_);
      else
        MovePageDown(state_);
      console_.DiscardWaitingKeys();
      break;
    case key::CtrlHome: MoveToTop(state_); break;
    case key::CtrlEnd: MoveToBottom(state_); break;
    case key::Insert: state_.InsertMode = !state_.InsertMode; break;
    case key::Delete:
      DeleteCell(buffer_, state_.CursorLine, state_.CursorColumn);
      if (state_.InsertMode) Format(FormatTrigger::Deletion);
      break;
    case key::AltS: state_.ScrollMode = !state_.ScrollMode; break;
    case key::AltQ: return SaveDialog();
    default: state_.RedrawRequested = true; break;  // Alt-R and keys of no command
  }
  return std::nullopt;
}

}  // namespace talvo::editor
