#include "editor/typing.h"

#include <gtest/gtest.h>

#include "editor/editor_test_support.h"

namespace talvo::editor {
namespace {

using test::BufferOf;
using test::Letters;
using test::LinesOf;

EditorState At(int line, int column, bool insert) {
  EditorState state;
  state.CursorLine = line;
  state.CursorColumn = column;
  state.InsertMode = insert;
  return state;
}

TEST(InsertTypingTest, ColumnSixtyEightIsCarriedDownTheLinesUntilOneHasRoom) {
  // Three lines filled to column 68; the fourth has room.
  const std::string full = Letters(68);
  EditBuffer buffer = BufferOf({full, full, full, "end"});
  EditorState state = At(1, 1, true);
  TypeInInsertMode(buffer, state, 'X');
  EXPECT_EQ(LinesOf(buffer, 4),
            (std::vector<std::string>{"X" + Letters(67) + " ", "p" + Letters(67), "p" + Letters(67),
                                      "pend"}));
  EXPECT_EQ(state.CursorColumn, 2);
  EXPECT_TRUE(state.InsertMode);
}

TEST(InsertTypingTest, TypingInColumnSixtyEightGoesOnInColumnOneOfTheNextLine) {
  EditBuffer buffer = BufferOf({Letters(67)});
  EditorState state = At(1, 68, true);
  TypeInInsertMode(buffer, state, 'X');
  EXPECT_EQ(buffer.Text(1), Letters(67) + "X");
  EXPECT_EQ(state.CursorLine, 2);
  EXPECT_EQ(state.CursorColumn, 1);
}

TEST(InsertTypingTest, ColumnsSixtyNineAndSeventyOnlyStoreTheCharacter) {
  EditBuffer buffer = BufferOf({Letters(70)});
  EditorState state = At(1, 69, true);
  TypeInInsertMode(buffer, state, 'X');
  EXPECT_EQ(buffer.Text(1), Letters(68) + "X" + Letters(1, 'r'));
  EXPECT_TRUE(buffer.IsEmpty(2));
  EXPECT_EQ(state.CursorLine, 2);
}

TEST(InsertTypingTest, LinesNinetyNineAndOneHundredTakeNoInsertion) {
  for (const int line : {99, 100}) {
    EditBuffer buffer = BufferOf({});
    buffer.SetText(line, "abc");
    EditorState state = At(line, 1, true);
    TypeInInsertMode(buffer, state, 'X');
    EXPECT_EQ(buffer.Text(line), "abc") << line;
    EXPECT_FALSE(state.InsertMode) << line;
    EXPECT_EQ(state.CursorColumn, 1) << line;
  }
}

TEST(InsertTypingTest, AByteCarriedOutOfLineNinetyNineIsDroppedAndInsertModeEnds) {
  EditBuffer buffer;
  for (int line = 90; line <= 99; ++line) buffer.SetText(line, Letters(68));
  buffer.SetText(100, "last");
  EditorState state = At(90, 1, true);
  TypeInInsertMode(buffer, state, 'X');
  EXPECT_FALSE(state.InsertMode);
  EXPECT_EQ(buffer.Text(99), "p" + Letters(67));
  EXPECT_EQ(buffer.Text(100), "last");
}

TEST(OverwriteTypingTest, ABlankTypedFromColumnSixtyEndsTheLine) {
  struct Case {
    int column;
    bool ends;
  } cases[] = {{59, false}, {60, true}, {65, true}};
  for (const Case& c : cases) {
    EditBuffer buffer = BufferOf({Letters(70), "next"});
    EditorState state = At(1, c.column, false);
    TypeInOverwriteMode(buffer, state, ' ');
    if (c.ends) {
      EXPECT_EQ(buffer.Text(1), Letters(c.column - 1) + " ") << c.column;
      EXPECT_EQ(state.CursorLine, 2) << c.column;
      EXPECT_EQ(state.CursorColumn, 1) << c.column;
    } else {
      EXPECT_EQ(buffer.Text(1).size(), 70u) << c.column;
      EXPECT_EQ(state.CursorColumn, c.column + 1) << c.column;
    }
    EXPECT_EQ(buffer.Text(2), "next");
  }
}

TEST(OverwriteTypingTest, TheWordReachingColumnSixtyEightMovesToTheNextLine) {
  EditBuffer buffer = BufferOf({Letters(60) + " " + Letters(6, 'x'), "1234567890"});
  EditorState state = At(1, 67, false);  // the word "xyzabc" stands in 62 to 67
  TypeInOverwriteMode(buffer, state, 'Q');
  EXPECT_EQ(buffer.Text(1), Letters(60) + " ");
  EXPECT_EQ(buffer.Text(2), "xyzabQ7890");
  EXPECT_EQ(state.CursorLine, 2);
  EXPECT_EQ(state.CursorColumn, 7);
}

TEST(OverwriteTypingTest, AWordWithoutABlankBeforeItStaysWhereItIs) {
  EditBuffer buffer = BufferOf({Letters(69)});
  EditorState state = At(1, 68, false);
  TypeInOverwriteMode(buffer, state, 'Q');
  EXPECT_EQ(buffer.Text(1), Letters(67) + "Q" + Letters(1, 'q'));
  EXPECT_EQ(state.CursorLine, 1);
  EXPECT_EQ(state.CursorColumn, 69);
}

TEST(OverwriteTypingTest, TypingPastTheEndOfTheTextFillsTheGapWithBlanks) {
  EditBuffer buffer = BufferOf({"ab"});
  EditorState state = At(1, 5, false);
  TypeInOverwriteMode(buffer, state, 'X');
  EXPECT_EQ(buffer.Text(1), "ab  X");
}

TEST(EnterTest, InsertModeSplitsTheLineAndTheLastLineIsLost) {
  EditBuffer buffer = BufferOf({"hello world", "second"});
  buffer.SetText(100, "lost");
  EditorState state = At(1, 7, true);
  SplitLine(buffer, state);
  EXPECT_EQ(LinesOf(buffer, 3), (std::vector<std::string>{"hello ", "world", "second"}));
  EXPECT_EQ(buffer.Text(100), "");
  EXPECT_EQ(state.CursorLine, 2);
  EXPECT_EQ(state.CursorColumn, 1);
}

TEST(BackspaceTest, ColumnOneGoesAfterThePreviousLineButNotOntoAHeaderLine) {
  EditBuffer buffer = BufferOf({"header", "text  ", "", "x"});
  EditorState state = At(3, 1, false);
  EXPECT_TRUE(BackspaceToPreviousLine(buffer, state));
  EXPECT_EQ(state.CursorLine, 2);
  EXPECT_EQ(state.CursorColumn, 7);  // after the last blank

  state = At(4, 1, false);
  EXPECT_TRUE(BackspaceToPreviousLine(buffer, state));
  EXPECT_EQ(state.CursorColumn, 1);  // an empty line

  state = At(2, 1, false);
  state.MessageFile = true;
  state.FirstEditableLine = 2;
  EXPECT_FALSE(BackspaceToPreviousLine(buffer, state));
  EXPECT_EQ(state.CursorLine, 2);
}

TEST(TabTest, ColumnOneGetsTheLibraryFlagAndColumnSixtyOnlyStays) {
  struct Case {
    int column;
    bool insert;
    std::string line;
    int cursorAfter;
    int lineNumber = 1;
  } cases[] = {
      {1, true, "[LIB]\xFF\xFF\xFF\xFF\xFF" "f", 11},
      {1, false, "[LIB]fghij", 11},
      {3, true, "[L\xFF\xFF\xFF\xFF\xFF" "IB]fghij", 8},
      {60, true, "[LIB]fghij", 60},
      {60, false, "[LIB]fghij", 60},
      // Line 99 takes no insertion: the blanks are refused and the cursor stays.
      {3, true, "[LIB]fghij", 3, 99},
  };
  for (const Case& c : cases) {
    EditBuffer buffer;
    buffer.SetText(c.lineNumber, c.column == 1 && c.insert ? "abcdef" : "[LIB]fghij");
    EditorState state = At(c.lineNumber, c.column, c.insert);
    TabKey(buffer, state);
    EXPECT_EQ(buffer.Text(c.lineNumber), c.line) << c.column << c.insert;
    EXPECT_EQ(state.CursorColumn, c.cursorAfter) << c.column << c.insert;
  }
}

TEST(BlankLineTest, CtrlLThenCtrlYGivesTheTextBackButLineOneHundred) {
  EditBuffer buffer = BufferOf({"one", "two", "three"});
  buffer.SetText(100, "last");
  InsertBlankLine(buffer, 2);
  EXPECT_EQ(buffer.Text(2), std::string(70, ' '));
  EXPECT_EQ(buffer.Text(3), "two");
  buffer.RemoveLine(2);
  EXPECT_EQ(LinesOf(buffer, 3), (std::vector<std::string>{"one", "two", "three"}));
  EXPECT_EQ(buffer.Text(100), "");
}

}  // namespace
}  // namespace talvo::editor
