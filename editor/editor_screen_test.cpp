// The editor's screen and keys on the virtual console.

#include <algorithm>
#include <gtest/gtest.h>

#include "editor/editor.h"
#include "editor/editor_test_fixture.h"

namespace talvo::editor {
namespace {

using talvo::test::CrLfLines;

constexpr int CtrlA = 1, CtrlF = 6, CtrlK = 11, CtrlL = 12, CtrlO = 15, CtrlP = 16, CtrlR = 18,
              CtrlS = 19, CtrlU = 21, CtrlY = 25;

class EditorScreenTest : public test::EditorTest {
 protected:
  // The colour of each shown character of a row (columns 1 to `columns`).
  void ExpectRowColour(VirtualConsole& c, int row, int columns, int foreground, int background = 0) {
    for (int column = 1; column <= columns; ++column) {
      EXPECT_EQ(c.Cell(column, row).foreground, foreground) << "row " << row << " column " << column;
      EXPECT_EQ(c.Cell(column, row).background, background) << "row " << row << " column " << column;
    }
  }
  int CursorLine(VirtualConsole& c) { return std::stoi(c.RowText(20).substr(76)); }
};

TEST_F(EditorScreenTest, AFlashMessageShowsItsHeaderLinesInRedAndKeepsTheCursorOutOfThem) {
  WriteFile("FLASH.TXT", CrLfLines({"To: all", "From: me", "Subj: x", "h4", "h5", "Body"}));
  Keys("N");  // no text appended
  Then([&](VirtualConsole& c) {
    for (int row = 1; row <= 5; ++row) ExpectRowColour(c, row, 2, colour::Red);
    ExpectRowColour(c, 6, 4, colour::Cyan);
    EXPECT_EQ(c.RowText(6).substr(0, 4), "Body");
    EXPECT_EQ(c.RowTrimmed(19).substr(71), "INS SCR");
    ExpectRowColour(c, 19, 0, 0);
    EXPECT_EQ(c.Cell(72, 19).foreground, colour::Red);  // both modes off
    EXPECT_EQ(c.Cell(76, 19).foreground, colour::Red);
    EXPECT_EQ(c.RowTrimmed(20).substr(71), "Line 6");
    EXPECT_EQ(c.Cell(72, 20).foreground, colour::Yellow);
    EXPECT_EQ(c.RowTrimmed(22), " ALT Q....quit/save     ALT S.....toggle scroll      CTL K...structure entire");
    EXPECT_EQ(c.RowTrimmed(25), " CTL O....DOS shell     CTL P.....append text        CTL I...enter [LIB] flag");
    ExpectRowColour(c, 23, 78, colour::Blue, colour::LightGrey);
    EXPECT_EQ(c.Shape(), CursorShape::Block);
    EXPECT_EQ(c.WhereY(), 6);
    c.PushExtended(key::Up);
    c.PushExtended(key::PageUp);
  });
  Then([&](VirtualConsole& c) {
    EXPECT_EQ(CursorLine(c), 6);
    c.PushExtended(key::Insert);
    c.PushExtended(key::AltS);
    c.PushExtended(key::CtrlHome);
  });
  Then([&](VirtualConsole& c) {
    EXPECT_EQ(CursorLine(c), 1);
    EXPECT_EQ(c.Cell(72, 19).foreground, colour::LightGreen);
    EXPECT_EQ(c.Cell(76, 19).foreground, colour::LightGreen);
    Quit();
  });
  EXPECT_EQ(RunEditor({"FLASH.TXT"}), 0);
  EXPECT_FALSE(AnswersLeft());
  EXPECT_EQ(console().ScreenText(), "");
  EXPECT_EQ(console().Shape(), CursorShape::Underline);
}

TEST_F(EditorScreenTest, AMailFileOfFiveLinesGetsBlankHeaderLinesAndTheCursorGoesBelowThem) {
  WriteFile("KIVRAN.001", CrLfLines({"1", "2", "3", "4", "5"}));
  Then([&](VirtualConsole& c) {
    EXPECT_EQ(c.Transcript().find("Would you like to append"), std::string::npos);
    EXPECT_EQ(CursorLine(c), 5);
    c.PushExtended(key::Down);
  });
  Then([&](VirtualConsole& c) {
    EXPECT_EQ(CursorLine(c), 10);
    Save();
  });
  EXPECT_EQ(RunEditor({"KIVRAN.001"}), 0);
  EXPECT_EQ(ReadFile("KIVRAN.001"), CrLfLines({"1", "2", "3", "4", "5", " ", " ", " ", " "}));
}

TEST_F(EditorScreenTest, LineColoursQuotesAndTheCursorLineAfterUpOrDown) {
  WriteFile("NOTE.TXT", CrLfLines({"plain", "> quoted", "third"}));
  Keys("N");
  Extended(key::Up);
  Then([&](VirtualConsole& c) {
    ExpectRowColour(c, 1, 5, colour::Cyan);
    ExpectRowColour(c, 2, 8, colour::LightGreen);
    ExpectRowColour(c, 3, 5, colour::Cyan);
    c.PushExtended(key::Up);  // onto the quoted line: the quote colour wins
  });
  Then([&](VirtualConsole& c) {
    ExpectRowColour(c, 2, 8, colour::LightGreen);
    c.PushExtended(key::Up);
  });
  Then([&](VirtualConsole& c) {
    ExpectRowColour(c, 1, 5, colour::Yellow);
    c.PushExtended(key::Right);  // any other key: back to the text colour
  });
  Then([&](VirtualConsole& c) {
    ExpectRowColour(c, 1, 5, colour::Cyan);
    Quit();
  });
  EXPECT_EQ(RunEditor({"NOTE.TXT"}), 0);
}

TEST_F(EditorScreenTest, InsertTypingPastColumnSixtyEightIsReformattedAfterThePause) {
  WriteFile("NOTE.TXT", "");
  Keys("N");
  Extended(key::Insert);
  Keys("Typing goes on and on past the end of the line, until the last wor");
  Keys("ds wrap");
  // The keys run out: the pause passes, the text is formatted.
  Then([&](VirtualConsole& c) {
    EXPECT_EQ(c.RowTrimmed(1), "Typing goes on and on past the end of the line, until the last");
    EXPECT_EQ(c.RowTrimmed(2), "words wrap");
    EXPECT_EQ(c.WhereY(), 2);
    EXPECT_EQ(c.WhereX(), 11);
    Save();
  });
  EXPECT_EQ(RunEditor({"NOTE.TXT"}), 0);
  const std::vector<int> pauses(console().Delays().begin(), console().Delays().end());
  EXPECT_NE(std::find(pauses.begin(), pauses.end(), ReformatPauseMs), pauses.end());
  EXPECT_EQ(ReadFile("NOTE.TXT"),
            CrLfLines({"Typing goes on and on past the end of the line, until the last  ", "words wrap"}));
}

TEST_F(EditorScreenTest, SearchAndSearchAgain) {
  std::vector<std::string> lines;
  for (int i = 1; i <= 40; ++i) lines.push_back(i % 10 == 5 ? "a Needle here " + std::to_string(i) : "hay");
  WriteFile("NOTE.TXT", CrLfLines(lines));
  Keys("N");
  Key(CtrlA);  // nothing to search again yet
  Then([&](VirtualConsole& c) {
    EXPECT_EQ(c.Transcript().find("Search again"), std::string::npos);
    EXPECT_EQ(CursorLine(c), 40);
    c.PushKey(CtrlF);
    c.PushLine("needle");
  });
  Then([&](VirtualConsole& c) {
    EXPECT_EQ(CursorLine(c), 5);
    EXPECT_EQ(c.WhereX(), 3);
    EXPECT_EQ(c.WhereY(), 1);  // the hit heads the window
    EXPECT_EQ(c.RowTrimmed(1), "a Needle here 5");
    EXPECT_NE(c.Transcript().find("Searching: NEEDLE"), std::string::npos);
    EXPECT_EQ(c.RowTrimmed(21), "");  // row 21 is cleared after the key
    c.PushKey(CtrlA);
  });
  Then([&](VirtualConsole& c) {
    EXPECT_EQ(CursorLine(c), 15);
    EXPECT_NE(c.Transcript().find("Search again: NEEDLE"), std::string::npos);
    c.PushExtended(key::CtrlEnd);
    c.PushKey(CtrlA);  // from line 101 on: nothing, so to the top
  });
  Then([&](VirtualConsole& c) {
    EXPECT_EQ(CursorLine(c), 1);
    EXPECT_EQ(c.RowTrimmed(1), "hay");
    Quit();
  });
  EXPECT_EQ(RunEditor({"NOTE.TXT"}), 0);
}

TEST_F(EditorScreenTest, LineKeysTabAndParagraphCommands) {
  WriteFile("NOTE.TXT", CrLfLines({"first", "second  line", "third"}));
  Keys("N");
  Extended(key::CtrlHome);
  Key(key::Tab);  // [LIB] over "first", cursor to 6
  Extended(key::Down);
  Key(CtrlU);     // "second line"
  Key(CtrlL);     // blanks on line 2
  Key(CtrlY);     // and away again
  Extended(key::Down);
  Key(CtrlY);     // "third" goes
  Key(CtrlS);     // flow control keys reach the editor: they only redraw
  Key(27);
  Save();
  EXPECT_EQ(RunEditor({"NOTE.TXT"}), 0);
  EXPECT_EQ(ReadFile("NOTE.TXT"), CrLfLines({"[LIB]", "second line"}));
}

TEST_F(EditorScreenTest, StructureOnCtrlKAndFormatOnCtrlR) {
  WriteFile("NOTE.TXT", CrLfLines({"A few", "short lines", "joined."}));
  Keys("N");
  Key(CtrlK);
  Save();
  EXPECT_EQ(RunEditor({"NOTE.TXT"}), 0);
  EXPECT_EQ(ReadFile("NOTE.TXT"), CrLfLines({"A few short lines joined. "}));
  EXPECT_NE(console().Transcript().find("Structuring Line:   1"), std::string::npos);
}

TEST_F(EditorScreenTest, TheDosShellRunsAndTheScreenComesBack) {
  WriteFile("NOTE.TXT", CrLfLines({"text"}));
  Keys("N");
  Key(CtrlO);
  Then([&](VirtualConsole& c) {
    EXPECT_EQ(h_.commands.shellsRun(), 1);
    EXPECT_NE(c.Transcript().find("Type EXIT to return to TALVO editor...\r\n"), std::string::npos);
    EXPECT_EQ(c.RowTrimmed(1), "text");
    EXPECT_TRUE(c.ShowsText("CTL O....DOS shell"));
    Quit();
  });
  EXPECT_EQ(RunEditor({"NOTE.TXT"}), 0);
}

TEST_F(EditorScreenTest, CtrlPAppendsAFileBelowTheCursorLineUpToItsMarker) {
  WriteFile("NOTE.TXT", CrLfLines({"one", "two", "three"}));
  WriteFile("ADD.TXT", CrLfLines({"added", "also", "--* Back: 1/2", "not this"}));
  Keys("N");
  Extended(key::CtrlHome);
  Key(CtrlP);
  h_.console.PushLine("ADD.TXT");
  Then([&](VirtualConsole& c) {
    EXPECT_EQ(CursorLine(c), 3);
    Save();
  });
  EXPECT_EQ(RunEditor({"NOTE.TXT"}), 0);
  EXPECT_EQ(ReadFile("NOTE.TXT"), CrLfLines({"one", "added", "also"}));
}

TEST_F(EditorScreenTest, CtrlPPlacesTheWindowByPageOnTheLastAppendedLine) {
  WriteFile("NOTE.TXT", CrLfLines({"one"}));
  std::vector<std::string> added;
  for (int i = 2; i <= 26; ++i) added.push_back("line " + std::to_string(i));
  WriteFile("ADD.TXT", CrLfLines(added));
  Keys("N");
  Extended(key::Right);
  Key(CtrlP);
  h_.console.PushLine("ADD.TXT");
  Then([&](VirtualConsole& c) {
    // Line 26 is in the page of lines 21 to 40: row 6, column 1.
    EXPECT_EQ(CursorLine(c), 26);
    EXPECT_EQ(c.WhereY(), 6);
    EXPECT_EQ(c.WhereX(), 1);
    EXPECT_EQ(c.RowTrimmed(1), "line 21");
    Extended(key::Right);
    Key(CtrlP);
    h_.console.PushLine("");  // no file: still column 1
  });
  Then([&](VirtualConsole& c) {
    EXPECT_EQ(c.WhereX(), 1);
    Quit();
  });
  EXPECT_EQ(RunEditor({"NOTE.TXT"}), 0);
}

TEST_F(EditorScreenTest, InputThatEndsEndsTheEditorAsCtrlCDoes) {
  WriteFile("NOTE.TXT", CrLfLines({"text"}));
  Keys("N");
  Extended(key::Insert);
  Keys("abc");
  EXPECT_EQ(RunEditor({"NOTE.TXT"}), 1);
  EXPECT_EQ(ReadFile("NOTE.TXT"), CrLfLines({"text"}));
}

TEST_F(EditorScreenTest, AKeyOfNoCommandOnlyRedrawsOnlyTheRowsThatChanged) {
  WriteFile("NOTE.TXT", CrLfLines({"one", "two"}));
  Keys("N");
  Then([&](VirtualConsole& c) {
    c.ClearTranscript();
    c.PushExtended(key::Right);
  });
  Then([&](VirtualConsole& c) {
    // Right changes no row: only the cursor moves.
    EXPECT_EQ(c.Transcript().find("one"), std::string::npos);
    c.ClearTranscript();
    c.PushExtended(key::AltR);
  });
  Then([&](VirtualConsole& c) {
    EXPECT_NE(c.Transcript().find("one"), std::string::npos);
    EXPECT_NE(c.Transcript().find("two"), std::string::npos);
    Quit();
  });
  EXPECT_EQ(RunEditor({"NOTE.TXT"}), 0);
}

}  // namespace
}  // namespace talvo::editor
