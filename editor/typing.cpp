#include "editor/typing.h"

#include <algorithm>

namespace talvo::editor {
namespace {

constexpr int OverwriteBreakColumn = 60;  // a blank typed past it ends the line
constexpr int TabStopLimit = 60;
constexpr int TabWidth = 5;
constexpr unsigned char LibraryFlag[] = "[LIB]";

void CursorToNextLine(EditorState& state, int column) {
  if (state.CursorLine < BufferLines) ++state.CursorLine;
  state.CursorColumn = column;
}

}  // namespace

bool CarryDown(EditBuffer& buffer, int line, unsigned char carried) {
  for (int next = line + 1; carried != EmptyCell; ++next) {
    if (next >= BufferLines) return false;
    const unsigned char onward = buffer.At(next, CarryColumn);
    buffer.ShiftRight(next, 1, CarryColumn);
    buffer.At(next, 1) = carried;
    carried = onward;
  }
  return true;
}

bool InsertCell(EditBuffer& buffer, int line, int column, unsigned char byte) {
  if (buffer.At(line, CarryColumn) != EmptyCell && buffer.At(line, CarryColumn + 1) == EmptyCell)
    buffer.At(line, CarryColumn + 1) = Blank;
  if (column > CarryColumn) {
    buffer.At(line, column) = byte;
    return true;
  }
  const unsigned char carried = buffer.At(line, CarryColumn);
  buffer.ShiftRight(line, column, CarryColumn);
  buffer.At(line, column) = byte;
  return CarryDown(buffer, line, carried);
}

void FillUpTo(EditBuffer& buffer, int line, int column) {
  for (int c = buffer.EndColumn(line); c < column; ++c) buffer.At(line, c) = Blank;
}

void TypeInInsertMode(EditBuffer& buffer, EditorState& state, unsigned char byte) {
  if (state.CursorLine >= BufferLines - 1) {
    state.InsertMode = false;  // lines 99 and 100 take no insertion
    return;
  }
  FillUpTo(buffer, state.CursorLine, state.CursorColumn);
  if (!InsertCell(buffer, state.CursorLine, state.CursorColumn, byte)) state.InsertMode = false;
  ++state.CursorColumn;
  if (state.CursorColumn > CarryColumn) CursorToNextLine(state, 1);
}

void TypeInOverwriteMode(EditBuffer& buffer, EditorState& state, unsigned char byte) {
  const int line = state.CursorLine;
  FillUpTo(buffer, line, state.CursorColumn);
  buffer.At(line, state.CursorColumn) = byte;
  const int typedAt = state.CursorColumn;
  state.CursorColumn = std::min(typedAt + 1, LineCells);
  if (byte == Blank && typedAt >= OverwriteBreakColumn) {
    for (int c = typedAt + 1; c <= LineCells; ++c) buffer.At(line, c) = EmptyCell;
    CursorToNextLine(state, 1);
    return;
  }
  if (typedAt + 1 < CarryColumn || line == BufferLines) return;
  // The word the cursor ends moves whole to the front of the next line.
  int start = typedAt;
  while (start > 1 && buffer.At(line, start - 1) != Blank) --start;
  if (start == 1) return;  // no blank before it: the line stays as it is
  const int end = buffer.EndColumn(line);  // the word runs to the text's end
  for (int c = start; c < end; ++c) {
    buffer.At(line + 1, c - start + 1) = buffer.At(line, c);
    buffer.At(line, c) = EmptyCell;
  }
  CursorToNextLine(state, typedAt - start + 2);
}

void SplitLine(EditBuffer& buffer, EditorState& state) {
  const int line = state.CursorLine;
  if (line >= BufferLines) return;
  buffer.InsertLine(line + 1);
  for (int c = state.CursorColumn; c <= LineCells; ++c) {
    buffer.At(line + 1, c - state.CursorColumn + 1) = buffer.At(line, c);
    buffer.At(line, c) = EmptyCell;
  }
  CursorToNextLine(state, 1);
}

void DeleteCell(EditBuffer& buffer, int line, int column) {
  buffer.ShiftLeft(line, column, LineCells);
  buffer.At(line, LineCells) = EmptyCell;
}

bool BackspaceToPreviousLine(const EditBuffer& buffer, EditorState& state) {
  const int previous = state.CursorLine - 1;
  if (previous < 1 || state.IsHeaderLine(previous)) return false;
  int column = 1;
  for (int c = buffer.EndColumn(previous) - 1; c >= 1; --c) {
    if (buffer.At(previous, c) >= Blank) {
      column = std::min(c + 1, LineCells);
      break;
    }
  }
  state.CursorLine = previous;
  state.CursorColumn = column;
  return true;
}

void TabKey(EditBuffer& buffer, EditorState& state) {
  const int line = state.CursorLine;
  if (state.CursorColumn == 1) {
    for (int c = 1; c <= TabWidth; ++c) buffer.At(line, c) = LibraryFlag[c - 1];
    state.CursorColumn = TabWidth + 1;
  }
  if (state.CursorColumn >= TabStopLimit) return;
  // The mode is that of the key: a refused insertion (lines 99 and 100)
  // switches insert mode off, and the rest of the blanks are refused too.
  const bool insert = state.InsertMode;
  for (int i = 0; i < TabWidth; ++i) {
    if (insert) {
      if (state.CursorLine != line) break;
      TypeInInsertMode(buffer, state, HardBlank);
    } else {
      if (buffer.At(line, state.CursorColumn) == EmptyCell || state.CursorColumn >= LineCells) break;
      ++state.CursorColumn;
    }
  }
}

void InsertBlankLine(EditBuffer& buffer, int line) {
  buffer.InsertLine(line);
  for (int c = 1; c <= LineCells; ++c) buffer.At(line, c) = Blank;
}

}  // namespace talvo::editor
