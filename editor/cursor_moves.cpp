#include "editor/cursor_moves.h"

#include <algorithm>

#include "editor/typing.h"

namespace talvo::editor {
namespace {

constexpr int ScrollRow = 11;  // where scroll mode keeps the cursor line
constexpr int LastWindowTop = BufferLines - WindowRows;

void LeftOffEmptyCells(const EditBuffer& buffer, EditorState& state) {
  while (state.CursorColumn > 1 && buffer.At(state.CursorLine, state.CursorColumn) == EmptyCell)
    --state.CursorColumn;
}

}  // namespace

void KeepOffHeaderLines(EditorState& state) {
  if (state.IsHeaderLine(state.CursorLine)) state.CursorLine = state.FirstEditableLine;
}

void MoveUp(const EditBuffer& buffer, EditorState& state) {
  state.CursorLine = std::max(1, state.CursorLine - 1);
  KeepOffHeaderLines(state);
  LeftOffEmptyCells(buffer, state);
}

void MoveDown(const EditBuffer& buffer, EditorState& state) {
  if (state.CursorLine < BufferLines) {
    if (buffer.At(state.CursorLine + 1, state.CursorColumn) == EmptyCell) state.CursorColumn = 1;
    ++state.CursorLine;
  }
  KeepOffHeaderLines(state);
  LeftOffEmptyCells(buffer, state);
}

void MoveLeft(EditorState& state) { state.CursorColumn = std::max(1, state.CursorColumn - 1); }

void MoveRight(EditBuffer& buffer, EditorState& state) {
  if (state.CursorColumn >= LineCells) return;
  FillUpTo(buffer, state.CursorLine, state.CursorColumn);
  unsigned char& cell = buffer.At(state.CursorLine, state.CursorColumn);
  if (cell <= Blank) cell = Blank;
  ++state.CursorColumn;
}

void MoveHome(EditorState& state) { state.CursorColumn = 1; }

void MoveEnd(const EditBuffer& buffer, EditorState& state) {
  for (int c = buffer.EndColumn(state.CursorLine) - 1; c >= 1; --c) {
    if (buffer.At(state.CursorLine, c) > Blank) {
      state.CursorColumn = std::min(c + 1, LineCells);
      return;
    }
  }
}

void MoveWordLeft(const EditBuffer& buffer, EditorState& state) {
  const int line = state.CursorLine;
  int blank = state.CursorColumn;
  while (blank >= 1 && buffer.At(line, blank) != Blank) --blank;
  if (blank < 1) return;
  int before = blank - 1;
  while (before >= 1 && buffer.At(line, before) != Blank) --before;
  state.CursorColumn = before + 1;
}

void MoveWordRight(const EditBuffer& buffer, EditorState& state) {
  const int line = state.CursorLine;
  for (int c = state.CursorColumn; c <= LineCells; ++c) {
    if (buffer.At(line, c) == Blank) {
      state.CursorColumn = std::min(c + 1, LineCells);
      return;
    }
  }
}

void MovePageUp(EditorState& state) {
  state.CursorLine = std::max(1, state.CursorLine - WindowRows);
  state.CursorColumn = 1;
  KeepOffHeaderLines(state);
  PlaceWindowByPage(state);
}

void MovePageDown(EditorState& state) {
  state.CursorLine = std::min(BufferLines, state.CursorLine + WindowRows);
  state.CursorColumn = 1;
  PlaceWindowByPage(state);
}

void MoveToTop(EditorState& state) {
  state.CursorLine = 1;
  state.CursorColumn = 1;
  state.WindowTop = 0;
}

void MoveToBottom(EditorState& state) {
  state.CursorLine = BufferLines;
  state.CursorColumn = 1;
  state.WindowTop = LastWindowTop;
}

void PlaceWindowByPage(EditorState& state) {
  const int line = std::clamp(state.CursorLine, 1, BufferLines);
  state.WindowTop = std::min(LastWindowTop, (line - 1) / WindowRows * WindowRows);
}

void PlaceWindow(EditorState& state) {
  state.CursorColumn = std::clamp(state.CursorColumn, 1, LineCells);
  if (state.CursorLine < 1) {
    state.CursorLine = 1;
    state.WindowTop = 0;
  } else if (state.CursorLine > BufferLines) {
    state.CursorLine = BufferLines;
    state.WindowTop = LastWindowTop;
  }
  if (state.ScrollMode) {
    state.WindowTop = std::max(1, state.CursorLine - (ScrollRow - 1)) - 1;
    return;
  }
  state.WindowTop = std::clamp(state.WindowTop, 0, BufferLines - 1);
  if (state.CursorLine <= state.WindowTop) state.WindowTop = state.CursorLine - 1;
  if (state.CursorLine > state.WindowTop + WindowRows) state.WindowTop = state.CursorLine - WindowRows;
}

}  // namespace talvo::editor
