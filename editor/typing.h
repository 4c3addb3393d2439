#pragma once
// What keys do to the text: typing in insert mode with the carry cascade,
// typing in overwrite mode with the word move, splitting and deleting.

#include "editor/edit_buffer.h"
#include "editor/editor_state.h"

namespace talvo::editor {

// Typing in insert mode pushes the byte of column 68 out of the line; the
// lines from 69 on are not moved.
constexpr int CarryColumn = 68;

// Pushes a byte carried out of `line` into the lines below: each takes it in
// column 1 and carries its own byte of column 68 on, until a line whose
// column 68 was empty. False when a byte was carried out of line 99 and
// dropped (line 100 is never reached).
bool CarryDown(EditBuffer& buffer, int line, unsigned char carried);

// Inserts a byte at a cell with the carry rule: a filled column 68 before an
// empty 69 gets a blank in 69; in columns 1 to 68 the cells up to 67 move
// right and the byte of 68 is carried down; in 69 and 70 the byte is only
// stored. False when a carried byte was dropped.
bool InsertCell(EditBuffer& buffer, int line, int column, unsigned char byte);

// Cells between the end of the line's text and the column become blanks, so
// that a byte put there is part of the text.
void FillUpTo(EditBuffer& buffer, int line, int column);

void TypeInInsertMode(EditBuffer& buffer, EditorState& state, unsigned char byte);
void TypeInOverwriteMode(EditBuffer& buffer, EditorState& state, unsigned char byte);

// Enter in insert mode: the rest of the line from the cursor becomes a new
// line below it. On line 100 nothing happens (there is no line to take it).
void SplitLine(EditBuffer& buffer, EditorState& state);

// The cells right of the column move one left; column 70 becomes empty.
void DeleteCell(EditBuffer& buffer, int line, int column);

// Backspace in column 1: to the previous line, after its last blank or
// visible character; not onto a header line. False when the cursor stays.
bool BackspaceToPreviousLine(const EditBuffer& buffer, EditorState& state);

// Tab: the [LIB] flag in column 1, then five hard blanks (insert mode) or a
// move over up to five characters (overwrite mode) left of column 60.
void TabKey(EditBuffer& buffer, EditorState& state);

// Ctrl-L: a line of 70 blanks comes in at the cursor line.
void InsertBlankLine(EditBuffer& buffer, int line);

}  // namespace talvo::editor
