#pragma once
// Where the editor stands: cursor, window, modes and what kind of file it
// edits.

#include <string>

namespace talvo::editor {

struct EditorState {
  int CursorLine = 1;    // 1 to 100
  int CursorColumn = 1;  // 1 to 70
  // Lines above the window; the window shows lines WindowTop+1 to WindowTop+20.
  int WindowTop = 0;
  bool InsertMode = false;  // overwrite at start
  bool ScrollMode = false;  // page mode at start
  bool MessageFile = false;
  bool PlainFile = false;   // a configuration kind: never formatted
  // Lines 1 to FirstEditableLine - 1 are header lines; 0 when there are none.
  int FirstEditableLine = 0;
  std::string SearchText;  // upper case, at most 40 characters
  // The text has been formatted since the last key.
  bool FormattedSinceKey = true;
  // The last key was Up or Down, or a character typed in insert mode: the
  // cursor line is shown in yellow.
  bool HighlightCursorLine = false;
  // The last key was a printable character.
  bool LastKeyPrintable = false;
  // The whole window is to be drawn afresh after the key.
  bool RedrawRequested = false;

  // A header line of a message file, which the cursor keys stay out of.
  bool IsHeaderLine(int line) const { return MessageFile && line < FirstEditableLine; }
};

}  // namespace talvo::editor
