#include "editor/formatting.h"

#include <gtest/gtest.h>

#include "editor/editor_test_support.h"

namespace talvo::editor {
namespace {

using test::BufferOf;
using test::Letters;
using test::LinesOf;

// A line of words reaching column 68: "word word ... wo" with the rest of
// the last word in the next line.
std::string WordsTo(int length) {
  std::string text;
  while (static_cast<int>(text.size()) < length) text += "word ";
  return text.substr(0, static_cast<std::size_t>(length));
}

TEST(FormatTest, AWordSplitAtTheLineEndMovesWholeToTheNextLine) {
  const std::string first = WordsTo(65) + "spl";  // "spl" in 66 to 68
  EditBuffer buffer = BufferOf({first, "it rest"});
  EditorState state;
  state.CursorLine = 2;
  state.CursorColumn = 3;
  WrapProbe probe;
  FormatLines(buffer, state, 1, probe);
  EXPECT_EQ(buffer.Text(1), WordsTo(65) + " ");
  EXPECT_EQ(buffer.Text(2), "split rest");
  EXPECT_EQ(state.CursorColumn, 6);  // still after "it"
}

TEST(FormatTest, LinesItLeavesAlone) {
  const std::string noBlank = Letters(68);
  const std::string quoted = ">" + WordsTo(67);
  const std::string graphic = "\xC4" + WordsTo(67);
  EditBuffer buffer = BufferOf({noBlank, WordsTo(68), quoted, "x", graphic, "y"});
  EditorState state;
  WrapProbe probe;
  FormatLines(buffer, state, 1, probe);
  // The line after one without blanks is not wrapped either.
  EXPECT_EQ(LinesOf(buffer, 6),
            (std::vector<std::string>{noBlank, WordsTo(68), quoted, "x", graphic, "y"}));
}

TEST(FormatTest, LeadingBlanksGoUpToTheFirstTrailerLineOfAMessage) {
  EditBuffer buffer = BufferOf({"  indented", "   ", "--* Back: 12/345", "  kept"});
  EditorState state;
  state.MessageFile = true;
  WrapProbe probe;
  FormatLines(buffer, state, 1, probe);
  EXPECT_EQ(LinesOf(buffer, 4), (std::vector<std::string>{"indented", "", "--* Back: 12/345", "  kept"}));
  // Hard blanks are not blanks: a line starting with one keeps it.
  buffer = BufferOf({"\xFFnot stripped"});
  FormatLines(buffer, state, 1, probe);
  EXPECT_EQ(buffer.Text(1), "\xFFnot stripped");
}

TEST(FormatTest, ALineHeldTogetherByHardBlanksIsNotBrokenAtThem) {
  std::string joined = WordsTo(60);
  joined += "ab\xFF" "cd\xFF" "ef";  // to column 68, hard blanks only near the end
  EditBuffer buffer = BufferOf({joined, "next"});
  EditorState state;
  WrapProbe probe;
  FormatLines(buffer, state, 1, probe);
  EXPECT_EQ(buffer.Text(2), "ab\xFF" "cd\xFF" "efnext");
}

TEST(FormatTest, StartLines) {
  EditorState message;
  message.MessageFile = true;
  message.FirstEditableLine = 10;
  message.CursorLine = 4;
  EditorState plain;
  plain.CursorLine = 30;
  EXPECT_EQ(FormatStartLine(message, FormatTrigger::Pause), 10);
  EXPECT_EQ(FormatStartLine(message, FormatTrigger::CtrlR), 10);
  EXPECT_EQ(FormatStartLine(message, FormatTrigger::AfterStructure), 11);
  EXPECT_EQ(FormatStartLine(plain, FormatTrigger::Deletion), 1);
  EXPECT_EQ(FormatStartLine(plain, FormatTrigger::CtrlR), 30);
}

TEST(StructureTest, ShortLinesAreJoinedWordByWordWithinAParagraph) {
  EditBuffer buffer = BufferOf({"This is a short", "paragraph of", "three lines.", "", "Next one", "here"});
  EditorState state;
  StructureLines(buffer, state);
  EXPECT_EQ(LinesOf(buffer, 4),
            (std::vector<std::string>{"This is a short paragraph of three lines. ", "", "Next one here ", ""}));
  EXPECT_EQ(state.CursorLine, 1);
}

TEST(StructureTest, LabelsTablesQuotesAndTheLinesAfterThemStay) {
  const std::vector<std::string> lines = {"Dear all", "To: everyone", "and more", "text",
                                          "> quoted", "after the quote", "| a | b |"};
  EditBuffer buffer = BufferOf(lines);
  EditorState state;
  StructureLines(buffer, state);
  EXPECT_EQ(LinesOf(buffer, 7),
            (std::vector<std::string>{"Dear all ", "To: everyone", "and more ", "text ", "> quoted",
                                      "after the quote ", "| a | b |"}));
}

TEST(StructureTest, NoJoinAcrossEmptyOrIndentedLinesNorIntoALineWithLessThanTenFreeCells) {
  EditBuffer buffer = BufferOf({WordsTo(61), "word", "", "x", " indented", "   ", "end"});
  EditorState state;
  StructureLines(buffer, state);
  EXPECT_EQ(LinesOf(buffer, 7), (std::vector<std::string>{WordsTo(61) + " ", "word ", "", "x ",
                                                           " indented ", "   ", "end "}));
}

TEST(StructureTest, HeaderLinesAndTheFirstEditableLineAreNotJoinedInto) {
  EditBuffer buffer = BufferOf({"h1", "h2", "first", "second", "third"});
  EditorState state;
  state.MessageFile = true;
  state.FirstEditableLine = 3;
  StructureLines(buffer, state);
  EXPECT_EQ(LinesOf(buffer, 5), (std::vector<std::string>{"h1", "h2", "first", "second third ", ""}));
  EXPECT_EQ(state.CursorLine, 4);
}

TEST(UnformatTest, RunsOfBlanksBecomeOneAndHardBlanksStay) {
  EditBuffer buffer = BufferOf({"h1  h2", "a  b   c", "  x\xFF\xFFy", Letters(60) + "    " + "end45"});
  EditorState state;
  state.MessageFile = true;
  state.FirstEditableLine = 2;
  UnformatLines(buffer, state);
  EXPECT_EQ(LinesOf(buffer, 4), (std::vector<std::string>{"h1  h2", "a b c", " x\xFF\xFFy",
                                                           Letters(60) + " end45"}));
}

}  // namespace
}  // namespace talvo::editor
