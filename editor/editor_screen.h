#pragma once
// The editor's screen: the window on the text in rows 1 to 20, the mode and
// line words at column 72 of rows 19 and 20, prompts on row 21 and the key
// help on rows 22 to 25. The screen remembers what each window row shows, so
// that after a key only the rows that changed are written; the console sends
// all of it to the terminal in one write when the editor next waits for a key.

#include <array>
#include <string>
#include <string_view>

#include "editor/cursor_moves.h"
#include "editor/edit_buffer.h"
#include "editor/editor_state.h"
#include "platform/console.h"

namespace talvo::editor {

constexpr int PromptRow = 21;

// The colour of a line in the window.
int LineColour(const EditBuffer& buffer, const EditorState& state, int line);

// How a cell is shown: the hard blank as a blank, a control byte (which the
// console would act on) as "?".
char ShownByte(unsigned char byte);

class EditorScreen {
 public:
  explicit EditorScreen(Console& console) : console_(console) {}

  // Clears the screen and writes the key help; the window rows are then
  // blank.
  void Build();
  // Writes the window rows whose text or colour differ from what they show
  // (all of them with everything set).
  void DrawWindow(const EditBuffer& buffer, const EditorState& state, bool everything = false);
  // "INS SCR" and "Line n", where they changed.
  void DrawStatus(const EditorState& state);
  // The cursor to its cell, as a block.
  void PlaceCursor(const EditorState& state);
  // Hidden while the screen is being changed.
  void HideCursor();

  // Writes on row 21 from column 1, in place of what stood there.
  void Prompt(std::string_view text, int colour);
  // Row 21 is cleared after every key, unless a message on it is to stay
  // until the next key.
  void KeepPromptOnce() { keepPrompt_ = true; }
  void ClearPromptRow();
  // Something else has written over the window rows: draw them all next time.
  void ForgetWindow();

 private:
  Console& console_;
  struct ShownRow {
    bool known = false;
    int colour = 0;
    std::string text;
  };
  std::array<ShownRow, WindowRows> rows_;
  std::string shownStatus_;
  bool promptWritten_ = false;
  bool keepPrompt_ = false;
  bool cursorHidden_ = false;
  bool blockShown_ = false;
};

}  // namespace talvo::editor
