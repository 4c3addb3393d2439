// F)ind: the whole library scrolls past with the matching lines in white.

#include <gtest/gtest.h>

#include "library/library_test_fixture.h"

namespace talvo::test {
namespace {

class BrowserFindTest : public LibraryUtilityTest {
 protected:
  void SetUp() override {
    WriteFile("TALVOLIB.CTL", "");
    Lines body;
    for (int n = 1; n <= 15; ++n) body.push_back("after " + std::to_string(n));
    body[2] = "Look for the Needle here";
    WriteFile("NEWS.LIB", LibraryBytes({SampleMessage("Mary", "FIRST"), SampleMessage("John", "SECOND", body)}));
  }
  // At the first menu: F, the search text and the answer to FAST display.
  void Search(const std::string& text, const std::string& fast) {
    WhenAsked([this, text, fast] {
      console.PushKeys("F");
      console.PushLine(text);
      console.PushKeys(fast);
    });
  }
  // The browser is back at the first message; Q ends it.
  void ExpectBackAtStartThenQuit() {
    WhenAsked([this] {
      EXPECT_EQ(console.RowTrimmed(5), "Subj: FIRST") << console.ScreenText();
      EXPECT_NE(console.ScreenText().find("Message = 1  Line = 12"), std::string::npos);
      console.PushKeys("Q");
    });
  }
};

TEST_F(BrowserFindTest, FastDisplayShowsEveryLineAndStopsAfterEachMatch) {
  WhenAsked([&] {
    console.PushKeys("F");
    console.PushLine("needle");
  });
  WhenAsked([&] {
    // The question replaces the one for the search text, under the hint.
    const int row = console.RowOf("While searching, use SPACE BAR to pause display, Q to QUIT.");
    EXPECT_EQ(console.RowTrimmed(row + 1), "Use FAST display [Y/n] :");
    EXPECT_EQ(console.RowOf("Search for what:"), 0);
    console.PushKeys("y");
  });
  WhenAsked([&] {
    // 11 lines of the first message, terminator included, 8 of the second,
    // the match and 10 lines after it; the prompt below them.
    EXPECT_EQ(console.RowTrimmed(25), "-- MORE (Y/n) --");
    EXPECT_EQ(console.RowTrimmed(14), "Look for the Needle here");
    EXPECT_EQ(console.Cell(1, 14).foreground, colour::White);
    EXPECT_EQ(console.Cell(1, 13).foreground, colour::LightGrey);
    EXPECT_EQ(console.Cell(1, 15).foreground, colour::LightGrey);
    EXPECT_EQ(console.RowTrimmed(24), "after 13");
    EXPECT_EQ(console.RowTrimmed(1), "How are the nets?");  // scrolled
    EXPECT_EQ(console.RowTrimmed(5), "[END]\x0C");  // Find shows terminator lines
    console.PushKeys("y");
  });
  WhenAsked([&] {
    EXPECT_EQ(console.RowTrimmed(25), "End of search.  Press [\x11\xC4\xC4\xD9] to proceed:");
    EXPECT_EQ(console.Cell(1, 25).foreground, colour::Yellow);
    EXPECT_EQ(console.RowTrimmed(23), "[END]\x0C");
    console.PushKey(key::Enter);
  });
  ExpectBackAtStartThenQuit();
  ASSERT_EQ(Run({"M", "NEWS"}), 0);
  EXPECT_TRUE(console.Delays().empty());
}

TEST_F(BrowserFindTest, SlowDisplayWaitsBeforeEveryLineAndNEndsTheSearch) {
  Search("NEEDLE", "N");
  WhenAsked([&] {
    EXPECT_EQ(console.RowTrimmed(25), "-- MORE (Y/n) --");
    console.PushKeys("n");
  });
  ExpectBackAtStartThenQuit();
  ASSERT_EQ(Run({"M", "NEWS"}), 0);
  EXPECT_EQ(console.Delays(), std::vector<int>(11 + 8 + 1 + 10, 150));
}

TEST_F(BrowserFindTest, AKeyPressedPausesTheSearchAndQEndsIt) {
  WhenAsked([&] {
    console.PushKeys("F");
    console.PushLine("nothing like it");
    console.PushKeys("Y");
    console.PushTypedAhead(" ");  // pressed while the lines go by
    console.PushKeys("q");        // the answer to the pause
  });
  ExpectBackAtStartThenQuit();
  ASSERT_EQ(Run({"M", "NEWS"}), 0);
  const std::string out = console.Transcript();
  EXPECT_NE(out.find("FLASH MESSAGE FOR --> SYSOP\r\n-- PAUSED -- Press Q to QUIT, SPACE BAR to "
                     "resume: \r"),
            std::string::npos)
      << out;
  EXPECT_EQ(out.find("End of search."), std::string::npos);
}

TEST_F(BrowserFindTest, AnEmptySearchTextGoesBackToTheStart) {
  Search("", "");
  ExpectBackAtStartThenQuit();
  ASSERT_EQ(Run({"M", "NEWS"}), 0);
  EXPECT_EQ(console.Transcript().find("Use FAST display"), std::string::npos);
}

}  // namespace
}  // namespace talvo::test
