#pragma once
// The cursor keys and where the window stands.

#include "editor/edit_buffer.h"
#include "editor/editor_state.h"

namespace talvo::editor {

constexpr int WindowRows = 20;

void MoveUp(const EditBuffer& buffer, EditorState& state);
void MoveDown(const EditBuffer& buffer, EditorState& state);
void MoveLeft(EditorState& state);
// A cell up to code 32 that the cursor leaves becomes a blank.
void MoveRight(EditBuffer& buffer, EditorState& state);
void MoveHome(EditorState& state);
// After the last character above a blank; unchanged on a line without one.
void MoveEnd(const EditBuffer& buffer, EditorState& state);
void MoveWordLeft(const EditBuffer& buffer, EditorState& state);
void MoveWordRight(const EditBuffer& buffer, EditorState& state);
void MovePageUp(EditorState& state);
void MovePageDown(EditorState& state);
void MoveToTop(EditorState& state);
void MoveToBottom(EditorState& state);

// A cursor on a header line of a message file goes to the first editable line.
void KeepOffHeaderLines(EditorState& state);
// The window in blocks of 20 lines from the cursor line.
void PlaceWindowByPage(EditorState& state);
// Cursor clamped to the buffer, and the window placed for it: in scroll mode
// the cursor line on row 11, in page mode the window moved just enough to
// show it.
void PlaceWindow(EditorState& state);

}  // namespace talvo::editor
