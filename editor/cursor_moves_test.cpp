#include "editor/cursor_moves.h"

#include <gtest/gtest.h>

#include "editor/editor_test_support.h"

namespace talvo::editor {
namespace {

using test::BufferOf;

EditorState At(int line, int column) {
  EditorState state;
  state.CursorLine = line;
  state.CursorColumn = column;
  return state;
}

TEST(CursorMovesTest, UpAndDownKeepOutOfTheHeaderLinesButCtrlHomeDoesNot) {
  const EditBuffer buffer = BufferOf({"h1", "h2", "h3", "h4", "h5", "first", "second"});
  EditorState state = At(6, 3);
  state.MessageFile = true;
  state.FirstEditableLine = 6;
  MoveUp(buffer, state);
  EXPECT_EQ(state.CursorLine, 6);
  MovePageUp(state);
  EXPECT_EQ(state.CursorLine, 6);
  MoveToTop(state);
  EXPECT_EQ(state.CursorLine, 1);
  // From a header line (a mail file of five lines) the first move goes to
  // the first editable line.
  state = At(5, 1);
  state.MessageFile = true;
  state.FirstEditableLine = 10;
  MoveDown(buffer, state);
  EXPECT_EQ(state.CursorLine, 10);
}

TEST(CursorMovesTest, UpAndDownTakeTheColumnToTheText) {
  const EditBuffer buffer = BufferOf({"a long first line", "short", "another long line"});
  EditorState state = At(3, 12);
  MoveUp(buffer, state);  // onto a shorter line: back to its last character
  EXPECT_EQ(state.CursorColumn, 5);
  state = At(1, 12);
  MoveDown(buffer, state);  // an empty cell under the cursor: column 1
  EXPECT_EQ(state.CursorLine, 2);
  EXPECT_EQ(state.CursorColumn, 1);
}

TEST(CursorMovesTest, WordMovesHomeAndEnd) {
  const EditBuffer buffer = BufferOf({"one two three  "});
  struct Case {
    int from;
    void (*move)(const EditBuffer&, EditorState&);
    int to;
  } cases[] = {
      {9, MoveWordLeft, 5},   // from the start of "three" to the word before
      {11, MoveWordLeft, 5},  // from inside "three" too
      {5, MoveWordLeft, 1},
      {3, MoveWordLeft, 3},   // no blank at or left of the cursor
      {1, MoveWordRight, 5},  // after the next blank
      {5, MoveWordRight, 9},
      {14, MoveWordRight, 15},
      {1, MoveEnd, 14},       // after the last character above a blank
  };
  for (const Case& c : cases) {
    EditorState state = At(1, c.from);
    c.move(buffer, state);
    EXPECT_EQ(state.CursorColumn, c.to) << c.from;
  }
  EditorState state = At(2, 7);
  MoveEnd(BufferOf({"x", "   "}), state);
  EXPECT_EQ(state.CursorColumn, 7);  // a line of blanks: unchanged
}

TEST(CursorMovesTest, RightTurnsTheCellItLeavesIntoABlank) {
  EditBuffer buffer = BufferOf({"ab\tc"});
  EditorState state = At(1, 3);
  MoveRight(buffer, state);
  EXPECT_EQ(buffer.Text(1), "ab c");
  state = At(1, 5);
  MoveRight(buffer, state);
  EXPECT_EQ(buffer.Text(1), "ab c ");
  state = At(1, 70);
  MoveRight(buffer, state);
  EXPECT_EQ(state.CursorColumn, 70);
}

TEST(CursorMovesTest, WindowPlacement) {
  struct Case {
    int line;
    bool scroll;
    int topBefore;
    int topAfter;
  } cases[] = {
      {25, false, 0, 5},     // page mode: just enough to show the line
      {30, false, 29, 29},
      {10, false, 20, 9},
      {25, true, 0, 14},     // scroll mode: the line on row 11
      {5, true, 40, 0},
      {100, true, 0, 89},
  };
  for (const Case& c : cases) {
    EditorState state = At(c.line, 1);
    state.ScrollMode = c.scroll;
    state.WindowTop = c.topBefore;
    PlaceWindow(state);
    EXPECT_EQ(state.WindowTop, c.topAfter) << c.line;
  }
  for (const auto& [line, top] : {std::pair{1, 0}, {20, 0}, {21, 20}, {80, 60}, {81, 80}, {100, 80}}) {
    EditorState state = At(line, 1);
    PlaceWindowByPage(state);
    EXPECT_EQ(state.WindowTop, top) << line;
  }
}

}  // namespace
}  // namespace talvo::editor
