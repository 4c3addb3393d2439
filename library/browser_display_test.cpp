// The browser's message display: INDEX and VERBOSE, paging, the held copy,
// wrapping around at the end of the library file.

#include <gtest/gtest.h>

#include "core/text.h"
#include "library/browser.h"
#include "library/library_test_fixture.h"

namespace talvo::test {
namespace {

const std::string Separator(78, '\xC4');
const std::string MenuPrompt =
    "C)urrent, D)OS, F)ind, H)elp, N)ext, L)ib, M)ode, R)etrieve, S)tart, Q)uit:";

class BrowserDisplayTest : public LibraryUtilityTest {
 protected:
  void SetUp() override { WriteFile("TALVOLIB.CTL", ""); }

  // A message of the given number of body lines "body n".
  static Lines LongMessage(const std::string& subject, int bodyLines) {
    Lines body;
    for (int n = 1; n <= bodyLines; ++n) body.push_back("body " + std::to_string(n));
    return SampleMessage("Mary", subject, body);
  }
  // Expects the menu under the separator and the statistics at this row.
  void ExpectMenuAt(int separatorRow, const std::string& statistics, const std::string& mode) {
    EXPECT_EQ(console.RowTrimmed(separatorRow).substr(0, 69), Separator.substr(0, 69));
    EXPECT_EQ(console.RowTrimmed(separatorRow).substr(69), mode + Separator.substr(69 + mode.size()));
    EXPECT_EQ(console.RowTrimmed(separatorRow + 1), "Statistics:  " + statistics);
    EXPECT_EQ(console.RowTrimmed(separatorRow + 2), MenuPrompt) << console.ScreenText();
  }
};

TEST_F(BrowserDisplayTest, ShowsTheFirstMessageInItsColoursWithStatisticsAndMenu) {
  const Lines message = SampleMessage("Mary", "FIRST", {"> quoted", "plain body"});
  WriteFile("NEWS.LIB", LibraryBytes({message, SampleMessage("John", "SECOND")}));
  WhenAsked([&] {
    for (std::size_t i = 0; i < message.size(); ++i)
      EXPECT_EQ(console.RowTrimmed(static_cast<int>(i) + 1), TrimRight(message[i]));
    // Row 9 is the empty line before the trailer.
    const int colours[] = {7, 7, 3, 7, 7, 3, 2, 3, 0, 7, 3};
    for (int row = 1; row <= 11; ++row)
      if (row != 9) {
        EXPECT_EQ(console.Cell(1, row).foreground, colours[row - 1]) << row;
      }
    ExpectMenuAt(12, "Message = 1  Line = 13  Library = NEWS.LIB", "INDEX");
    EXPECT_EQ(console.Cell(70, 12).foreground, colour::LightRed);
    EXPECT_EQ(console.Cell(69, 12).foreground, colour::LightGrey);
    EXPECT_EQ(console.Cell(1, 13).foreground, colour::Yellow);
    EXPECT_EQ(console.Cell(14, 13).foreground, colour::Green);
    EXPECT_EQ(console.Cell(1, 14).foreground, colour::Yellow);
    EXPECT_EQ(console.WhereY(), 14);
    EXPECT_EQ(console.WhereX(), static_cast<int>(MenuPrompt.size()) + 2);
    console.PushKeys("Q");
  });
  EXPECT_EQ(Run({"M", "news"}), 0);
  EXPECT_EQ(console.Transcript().substr(console.Transcript().size() - 4), "\r\n\r\n");
}

TEST_F(BrowserDisplayTest, NextAndEnterStepThroughAndWrapAroundAfterTheLastMessage) {
  WriteFile("NEWS.LIB", LibraryBytes({SampleMessage("Mary", "FIRST"), SampleMessage("John", "SECOND")}));
  std::string second, third;
  SnapshotThenPress(&second, "N");
  SnapshotThenPress(&second, "\r");
  SnapshotThenPress(&third, "Q");
  ASSERT_EQ(Run({"M", "NEWS"}), 0);
  EXPECT_NE(second.find("Subj: SECOND"), std::string::npos) << second;
  EXPECT_NE(second.find("Message = 2  Line = 23  Library = NEWS.LIB"), std::string::npos);
  EXPECT_NE(third.find("Subj: FIRST"), std::string::npos) << third;
  EXPECT_NE(third.find("Message = 1  Line = 12  Library = NEWS.LIB"), std::string::npos);
}

TEST_F(BrowserDisplayTest, IndexShowsTwentyLinesAndCountsTheRest) {
  WriteFile("NEWS.LIB", LibraryBytes({LongMessage("LONG", 30), SampleMessage("John", "NEXT")}));
  WhenAsked([&] {
    EXPECT_EQ(console.RowTrimmed(20), "body 14");
    ExpectMenuAt(21, "Message = 1  Line = 41  Library = NEWS.LIB", "INDEX");
    console.PushKeys("N");
  });
  WhenAsked([&] {
    EXPECT_EQ(console.RowTrimmed(5), "Subj: NEXT");
    console.PushKeys("Q");
  });
  ASSERT_EQ(Run({"M", "NEWS"}), 0);
}

TEST_F(BrowserDisplayTest, VerbosePagesEveryTwentyTwoLines) {
  WriteFile("NEWS.LIB", LibraryBytes({SampleMessage("Ann", "SHORT"), LongMessage("LONG", 60),
                                      SampleMessage("John", "AFTER")}));
  WhenAsked([&] { console.PushKeys("M"); });  // the first message again, in VERBOSE
  WhenAsked([&] {
    ExpectMenuAt(11, "Message = 1  Line = 12  Library = NEWS.LIB", "VERBOSE");
    console.PushKeys("N");
  });
  WhenAsked([&] {
    EXPECT_EQ(console.RowTrimmed(22), "body 16");
    EXPECT_EQ(console.RowTrimmed(23), "-- MORE (Y/n) --");
    EXPECT_EQ(console.Cell(1, 23).foreground, colour::LightRed);
    console.PushKeys("y");
  });
  WhenAsked([&] {
    EXPECT_EQ(console.RowTrimmed(25), "-- MORE (Y/n) --");
    EXPECT_EQ(console.RowTrimmed(24), "body 38");
    console.PushKeys("n");
  });
  WhenAsked([&] {
    // N skips the rest of the message and shows where the library stands.
    ExpectMenuAt(23, "Message = 2  Line = 82  Library = NEWS.LIB", "VERBOSE");
    EXPECT_EQ(console.RowTrimmed(22), "body 38");
    console.PushKeys("Q");
  });
  ASSERT_EQ(Run({"M", "NEWS"}), 0);
}

TEST_F(BrowserDisplayTest, CurrentShowsTheHeldCopyAndModeSwitchesWithoutMoving) {
  Lines body;
  for (int n = 1; n <= 120; ++n) body.push_back("line " + std::to_string(n) + " " + std::string(90, '.'));
  WriteFile("NEWS.LIB", LibraryBytes({SampleMessage("Mary", "BIG", body), SampleMessage("J", "NEXT")}));
  WhenAsked([&] { console.PushKeys("C"); });
  WhenAsked([&] {
    // Held lines are cut to 78 characters.
    EXPECT_EQ(console.RowTrimmed(7), "line 1 " + std::string(71, '.'));
    EXPECT_EQ(console.RowTrimmed(8), "line 2 " + std::string(71, '.'));
    ExpectMenuAt(21, "Message = 1  Line = 131  Library = NEWS.LIB", "INDEX");
    console.PushKeys("M");
  });
  std::vector<std::string> pages;
  for (int page = 0; page < 5; ++page)
    WhenAsked([&] {
      pages.push_back(console.ScreenText());
      console.PushKeys(" ");
    });
  WhenAsked([&] {
    // 110 lines are held; the last holds the last line before the terminator.
    EXPECT_EQ(console.RowTrimmed(21), "line 103 " + std::string(69, '.'));
    EXPECT_EQ(console.RowTrimmed(22), "  * Pellion 1.45 Mar 05, 1991 at 09:07");
    ExpectMenuAt(23, "Message = 1  Line = 131  Library = NEWS.LIB", "VERBOSE");
    console.PushKeys("R");
  });
  WhenAsked([&] { console.PushKeys("C"); });  // retrieve the held copy
  WhenAsked([&] { console.PushKeys("Q"); });
  ASSERT_EQ(Run({"M", "NEWS"}), 0);
  ASSERT_EQ(pages.size(), 5u);
  EXPECT_NE(pages[0].find("-- MORE (Y/n) --"), std::string::npos);

  Lines held = SampleMessage("Mary", "BIG", body);
  held.erase(held.begin() + 109, held.end() - 1);
  for (std::string& line : held) line = line.substr(0, 78);
  ASSERT_EQ(held.size(), 110u);
  EXPECT_EQ(ReadFile(SlotName(1)), CrLfLines(held));
}

TEST_F(BrowserDisplayTest, ALastMessageWithoutTerminatorEndsWithTheFile) {
  WriteFile("NEWS.LIB", LibraryBytes({SampleMessage("Mary", "FIRST")}) +
                            CrLfLines({"FLASH MESSAGE FOR --> SYSOP", "Subj: UNENDED"}));
  std::string second, third;
  SnapshotThenPress(&second, "N");
  SnapshotThenPress(&second, "N");
  SnapshotThenPress(&third, "Q");
  ASSERT_EQ(Run({"M", "NEWS"}), 0);
  EXPECT_NE(second.find("Subj: UNENDED\n" + Separator.substr(0, 69)), std::string::npos) << second;
  EXPECT_NE(second.find("Message = 2  Line = 14  Library = NEWS.LIB"), std::string::npos);
  EXPECT_NE(third.find("Subj: FIRST"), std::string::npos);
}

TEST_F(BrowserDisplayTest, AFileWithoutTerminatorsIsOneMessageShownTwentyLinesDeep) {
  Lines lines;
  for (int n = 1; n <= 40; ++n) lines.push_back("text " + std::to_string(n));
  WriteFile("PLAIN.LIB", CrLfLines(lines));
  std::string first, again;
  SnapshotThenPress(&first, "N");
  SnapshotThenPress(&again, "Q");
  ASSERT_EQ(Run({"M", "PLAIN"}), 0);
  EXPECT_EQ(console.RowTrimmed(20), "text 20");
  EXPECT_EQ(first, again);
  EXPECT_NE(first.find("text 20\n" + Separator.substr(0, 69)), std::string::npos) << first;
  EXPECT_NE(first.find("Message = 1  Line = 41  Library = PLAIN.LIB"), std::string::npos);
}

TEST_F(BrowserDisplayTest, LineNumbersGoPastTheSixteenBitRange) {
  std::string bytes;
  for (int n = 1; n <= 40000; ++n) bytes += "x\r\n";
  WriteFile("HUGE.LIB", bytes + "[END]\f\r\n");
  WhenAsked([&] {
    EXPECT_EQ(console.RowTrimmed(console.WhereY() - 1),
              "Statistics:  Message = 1  Line = 40002  Library = HUGE.LIB");
    console.PushKeys("Q");
  });
  ASSERT_EQ(Run({"M", "HUGE"}), 0);
}

}  // namespace
}  // namespace talvo::test
