// The archive reader on the virtual console: pages, prompts and colours, the
// moves over missing numbers, deleting, jumping, exporting, renumbering and
// the mailer's library mode.

#include "archive/reader.h"

#include <gtest/gtest.h>

#include "archive/archive_test_fixture.h"
#include "core/message_library.h"

namespace talvo::archive {
namespace {

class Reader : public ArchiveTest {
 protected:
  // Runs TALVOARC R with the keys; the reader must end the program.
  int ReadWith(const std::string& keys) {
    console.PushKeys(keys);
    return Run({"R"});
  }
  std::string MovingLine(long from, long to) const {
    return "\rMoving: " + directory + "\\" + std::to_string(from) + ".MSG to " + directory + "\\" +
           std::to_string(to) + ".MSG";
  }
  static std::string Prompt(const std::string& numbers, bool atEnd) {
    return numbers + "  [ENTER] = " + (atEnd ? "NEXT" : "MORE") +
           ", F)rwd, B)ack, D)el, E)xport, #)jump, L)ibrary, Q)uit:";
  }
};

TEST_F(Reader, AnEmptyArchiveEndsTheReaderAtOnce) {
  EXPECT_EQ(ReadWith(""), 0);
  EXPECT_EQ(console.ScreenText(), "");
  EXPECT_EQ(console.Shape(), CursorShape::Underline);
  EXPECT_TRUE(Shown().empty());
}

TEST_F(Reader, PagesOfTwentyThreeLinesWithBothPromptsInColour) {
  Lines message = LibraryMessage("LONG", false);
  for (int n = 1; n <= 20; ++n) message.insert(message.end() - 3, "Body line " + std::to_string(n));
  ASSERT_EQ(message.size(), 31u);
  MakeDirectories("ARCHIVE");
  WriteLines("ARCHIVE/1.MSG", message);
  std::string firstPage;
  WhenAsked([&] {
    firstPage = console.ScreenText();
    EXPECT_EQ(console.RowTrimmed(25), Prompt("1/1", false));
    EXPECT_EQ(console.Shape(), CursorShape::Underline);
    for (int column = 1; column <= 10; ++column)
      EXPECT_EQ(console.Cell(column, 25).foreground, colour::LightRed) << column;
    console.PushKey(key::Enter);
  });
  WhenAsked([&] {
    // The rest of the message, then empty lines up to 23, then the prompt.
    EXPECT_EQ(console.RowTrimmed(25), Prompt("1/1", true));
    EXPECT_EQ(console.RowTrimmed(25 - 23), "Body line 16");
    EXPECT_EQ(console.RowTrimmed(24 - 23 + 8), "[APP]");
    EXPECT_EQ(console.RowTrimmed(24), "");
    console.PushKeys("q");
  });
  EXPECT_EQ(ReadWith(""), 0);
  const std::vector<std::string> rows = [&] {
    std::vector<std::string> r;
    std::size_t start = 0;
    for (std::size_t end; (end = firstPage.find('\n', start)) != std::string::npos; start = end + 1)
      r.push_back(firstPage.substr(start, end - start));
    r.push_back(firstPage.substr(start));
    return r;
  }();
  ASSERT_GE(rows.size(), 25u) << firstPage;
  EXPECT_EQ(rows[0], "Archive File: " + directory + "\\1.MSG");
  EXPECT_EQ(rows[1], message[0]);
  EXPECT_EQ(rows[23], message[22]);
  EXPECT_EQ(console.ScreenText(), "");
  EXPECT_EQ(console.Shape(), CursorShape::Underline);
}

TEST_F(Reader, APromptOverTwoRowsIsErasedWhole) {
  Lines message;
  for (int n = 1; n <= 30; ++n) message.push_back("Line " + std::to_string(n));
  MakeDirectories("ARCHIVE");
  WriteLines("ARCHIVE/12345678.MSG", message);
  WhenAsked([&] {
    // 84 characters from column 1 of row 25: the screen scrolled one row.
    EXPECT_EQ(console.RowTrimmed(24) + console.RowTrimmed(25),
              Prompt("12345678/12345678", false));
    EXPECT_EQ(console.RowTrimmed(23), "Line 23");
    console.PushKey(key::Enter);
    WhenAsked([&] {
      EXPECT_EQ(console.RowTrimmed(24) + console.RowTrimmed(25),
                Prompt("12345678/12345678", true));
      // Line 24 took the first prompt's place, which left nothing behind.
      EXPECT_EQ(console.RowTrimmed(console.RowOf("Line 24")), "Line 24");
      EXPECT_EQ(console.RowOf("Q)uit:"), 25) << console.ScreenText();
      EXPECT_EQ(console.RowOf("MORE"), 0) << console.ScreenText();
      console.PushKeys("Q");
    });
  });
  EXPECT_EQ(ReadWith(""), 0);
}

TEST_F(Reader, EachLineInItsColourCellByCell) {
  MakeDirectories("ARCHIVE");
  const Lines lines{"FLASH MESSAGE FOR --> SYSOP", "From: Tom", "> quoted", "plain text",
                    "--* From: Tom", "  * Pellion 1.45"};
  WriteLines("ARCHIVE/1.MSG", lines);
  WhenAsked([&] {
    const int expected[] = {colour::White, colour::Yellow,    colour::Yellow, colour::Green,
                            colour::Cyan,  colour::LightGrey, colour::LightGrey};
    for (int row = 1; row <= 7; ++row) {
      const std::string text = console.RowTrimmed(row);
      for (int column = 1; column <= static_cast<int>(text.size()); ++column)
        EXPECT_EQ(console.Cell(column, row).foreground, expected[row - 1])
            << "row " << row << " column " << column;
    }
    // The padding rows up to the prompt are empty.
    EXPECT_EQ(console.RowTrimmed(24), "");
    EXPECT_EQ(console.Cell(1, 25).foreground, colour::LightRed);
    console.PushKeys("Q");
  });
  EXPECT_EQ(ReadWith(""), 0);
}

TEST_F(Reader, MovesPassOverMissingNumbersAndWrapBothWays) {
  Archived({1, 2, 5});
  // Forward 1, 2, 5; back 2, 1; B at 1 gives 5; Enter goes on as F does,
  // wrapping to 1.
  EXPECT_EQ(ReadWith("F+BB-\rQ"), 0);
  EXPECT_EQ(Shown(), (std::vector<long>{1, 2, 5, 2, 1, 5, 1}));
  // Quitting renumbers: 5 moves down to 3.
  EXPECT_NE(Out().find(MovingLine(5, 3)), std::string::npos) << Out();
  EXPECT_EQ(ArchiveNames(), (Lines{"1.MSG", "2.MSG", "3.MSG"}));
  EXPECT_NE(ReadFile("ARCHIVE/3.MSG").find("NUMBER 5"), std::string::npos);
}

TEST_F(Reader, DeletingRenumbersAndMovesOnWithTheWrap) {
  Archived({1, 2, 3});
  EXPECT_EQ(ReadWith("FDQ"), 0);
  // 2 goes, 3 becomes 2; forward to 3, which is no more, wraps to 1.
  EXPECT_EQ(Shown(), (std::vector<long>{1, 2, 1}));
  EXPECT_NE(Out().find(MovingLine(3, 2)), std::string::npos);
  EXPECT_EQ(ArchiveNames(), (Lines{"1.MSG", "2.MSG"}));
  EXPECT_NE(ReadFile("ARCHIVE/2.MSG").find("NUMBER 3"), std::string::npos);
}

TEST_F(Reader, DeletingTheOnlyMessageEndsTheProgram) {
  Archived({1});
  EXPECT_EQ(ReadWith("D"), 0);
  EXPECT_TRUE(ArchiveNames().empty());
  EXPECT_EQ(console.ScreenText(), "");
  EXPECT_EQ(console.Shape(), CursorShape::Underline);
}

TEST_F(Reader, JumpsPassOnInTheirDirection) {
  Archived({1, 2, 3});
  // Above the highest, forward: 1. No number gives 0, which leads to the
  // highest, in either direction; above the highest backward: the highest.
  EXPECT_EQ(ReadWith("#99999999\r#2\r#\rB#abc\r#99999999\rQ"), 0);
  EXPECT_EQ(Shown(), (std::vector<long>{1, 1, 2, 3, 2, 3, 3}));
  EXPECT_NE(Out().find("Jump to which message number: 99999999"), std::string::npos);
}

TEST_F(Reader, ExportsToTheLowestFreeSlotWithoutMarkers) {
  Archived({1, 2, 3});
  MakeDirectories("ARCHIVE");
  Lines read = LibraryMessage("FOURTH", true);
  read[0] += " [ARCHIVED]";
  WriteLines("ARCHIVE/4.MSG", read);
  WriteLines("KIVRAN.001", {"taken"});
  WriteLines("KIVRAN.003", {"taken"});
  EXPECT_EQ(ReadWith("#4\rEQ"), 0);
  EXPECT_EQ(Shown(), (std::vector<long>{1, 4, 4}));
  Lines unread = LibraryMessage("FOURTH", false);
  unread[0] = "FLASH MESSAGE FOR --> SYSOP  ";
  EXPECT_EQ(ReadFile("KIVRAN.002"), test::CrLfLines(unread));
  EXPECT_NE(Out().find(area + "KIVRAN.001\r" + area + "KIVRAN.002\r\rExporting message to: " +
                       area + "KIVRAN.002"),
            std::string::npos)
      << Out();
  EXPECT_EQ(ArchiveNames(), (Lines{"1.MSG", "2.MSG", "3.MSG", "4.MSG"}));
}

TEST_F(Reader, ExportIntoAFullLibraryDoesNothing) {
  Archived({1});
  for (int k = 1; k <= 99; ++k) WriteLines(SlotName(k), {"taken"});
  EXPECT_EQ(ReadWith("EQ"), 0);
  EXPECT_EQ(Shown(), (std::vector<long>{1, 1}));
  EXPECT_FALSE(FileExists("KIVRAN.100"));
  EXPECT_EQ(Out().find("Exporting"), std::string::npos);
}

TEST_F(Reader, ExportOnAFullDiskTakesNoSlot) {
  Archived({1});
  faultyFs.SetByteBudget(100);
  console.PushKeys("E Q");
  EXPECT_EQ(RunFaulty({"R"}), 0);
  EXPECT_FALSE(FileExists("KIVRAN.001"));
  for (const std::string& name : ListDirectory()) EXPECT_NE(name[0], '.') << name;
  EXPECT_NE(Out().find("The message could not be written whole; it was not exported."),
            std::string::npos);
}

TEST_F(Reader, ExportWhereNoFreeSlotCanBeMadeSaysSo) {
  Archived({1});
  for (int k = 1; k <= 99; ++k) faultyFs.MakeNotWritable(Kivran(SlotName(k)));
  console.PushKeys("E Q");
  EXPECT_EQ(RunFaulty({"R"}), 0);
  EXPECT_FALSE(FileExists("KIVRAN.001"));
  EXPECT_NE(Out().find("The message could not be written whole; it was not exported."),
            std::string::npos);
}

TEST_F(Reader, LibraryModeThroughTheCommandInterpreter) {
  Archived({1});
  EXPECT_EQ(ReadWith("LQ"), 0);
  EXPECT_EQ(fake.commands.commands(), (Lines{"TALVO L"}));
  EXPECT_NE(Out().find("Loading TALVO in the LIBRARY MODE...\r\n"), std::string::npos);
  EXPECT_EQ(Shown(), (std::vector<long>{1, 1}));
}

TEST_F(Reader, LibraryModeUnderTheShellFindsTheMailerOrSaysSo) {
  Archived({1});
  fake.commands.SetUsesComspec(false);
  EXPECT_EQ(ReadWith("L Q"), 0);
  EXPECT_TRUE(fake.commands.commands().empty());
  EXPECT_NE(Out().find("TALVO is not in the Kivran area, beside TALVOARC or on PATH.\r\n"),
            std::string::npos);

  fake.commands.SetProgram("TALVO", "/opt/mailer dir/TALVO");
  EXPECT_EQ(ReadWith("LQ"), 0);
  EXPECT_EQ(fake.commands.commands(), (Lines{"'/opt/mailer dir/TALVO' L"}));
}

TEST_F(Reader, RenumberingShowsTheCurrentNumberAgain) {
  Archived({2, 4});
  // Starting at 1, below the lowest, the reader shows the highest; after
  // the renumbering 4 is no more, and forward from it wraps to 1.
  EXPECT_EQ(ReadWith("RQ"), 0);
  EXPECT_EQ(Shown(), (std::vector<long>{4, 1}));
  EXPECT_NE(Out().find(MovingLine(2, 1) + MovingLine(4, 2)), std::string::npos) << Out();
  EXPECT_EQ(ArchiveNames(), (Lines{"1.MSG", "2.MSG"}));
}

TEST_F(Reader, ARenameFailureStopsTheRenumberingAndSaysSo) {
  Archived({1, 3, 5});
  faultyFs.MakeNotWritable(Kivran("ARCHIVE/5.MSG"));
  console.PushKeys("Q ");
  EXPECT_EQ(RunFaulty({"R"}), 1);
  EXPECT_NE(Out().find("Unable to rename " + directory + "\\5.MSG to " + directory +
                       "\\3.MSG - renumbering stopped."),
            std::string::npos)
      << Out();
  EXPECT_EQ(ArchiveNames(), (Lines{"1.MSG", "2.MSG", "5.MSG"}));
}

TEST_F(Reader, RenumberingTakesNumbersInAnyLetterCaseAndLeavesOtherNames) {
  MakeDirectories("ARCHIVE");
  const Lines two = LibraryMessage("TWO", false);
  WriteLines("ARCHIVE/2.msg", two);
  WriteLines("ARCHIVE/4.MSG", LibraryMessage("FOUR", false));
  WriteLines("ARCHIVE/6.Msg", LibraryMessage("SIX", false));
  WriteLines("ARCHIVE/NOTES.MSG", {"notes"});
  WriteLines("ARCHIVE/007.MSG", {"not a number"});
  EXPECT_EQ(ReadWith("Q"), 0);
  EXPECT_NE(Out().find(MovingLine(2, 1) + MovingLine(4, 2) + MovingLine(6, 3)), std::string::npos)
      << Out();
  EXPECT_EQ(ArchiveNames(), (Lines{"007.MSG", "1.MSG", "2.MSG", "3.MSG", "NOTES.MSG"}));
  EXPECT_EQ(ReadFile("ARCHIVE/1.MSG"), test::CrLfLines(two));
}

TEST_F(Reader, ANameTakenInAnotherLetterCaseStopsTheRenumbering) {
  Archived({2, 3});
  MakeDirectories("ARCHIVE/1.msg");
  console.PushKeys("Q ");
  EXPECT_EQ(Run({"R"}), 1);
  EXPECT_NE(Out().find("Unable to rename " + directory + "\\2.MSG to " + directory +
                       "\\1.MSG - renumbering stopped."),
            std::string::npos)
      << Out();
  EXPECT_EQ(ArchiveNames(), (Lines{"1.msg", "2.MSG", "3.MSG"}));
}

TEST_F(Reader, KeysTypedAheadAndExtendedKeysDoNothing) {
  Archived({1, 2});
  console.PushExtended(key::Down);
  console.PushKeys("F");
  console.PushTypedAhead("DDD");
  console.PushKeys("Q");
  EXPECT_EQ(ReadWith(""), 0);
  // The extended key moves on as Enter does; the typed-ahead deletes are
  // thrown away.
  EXPECT_EQ(Shown(), (std::vector<long>{1, 2, 1}));
  EXPECT_EQ(ArchiveNames(), (Lines{"1.MSG", "2.MSG"}));
}

}  // namespace
}  // namespace talvo::archive
