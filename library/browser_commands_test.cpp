// The browser's commands besides the display and Find: H)elp, S)tart, L)ib
// with the library list, D)OS, R)etrieve, and keys without a command.

#include <gtest/gtest.h>

#include "library/library_test_fixture.h"

namespace talvo::test {
namespace {

const std::string EnterSymbol = "\x11\xC4\xC4\xD9";

class BrowserCommandsTest : public LibraryUtilityTest {
 protected:
  void SetUp() override {
    WriteFile("TALVOLIB.CTL", "");
    WriteFile("NEWS.LIB", LibraryBytes(Messages()));
  }
  static std::vector<Lines> Messages() {
    return {SampleMessage("Mary", "FIRST"), SampleMessage("John", "SECOND", {"> a quote"}),
            SampleMessage("Ann", "THIRD")};
  }
  // At the next menu: the message with this subject is shown; press keys.
  void AtMessage(const std::string& subject, const std::string& keys) {
    WhenAsked([this, subject, keys] {
      EXPECT_EQ(console.RowTrimmed(5), "Subj: " + subject) << console.ScreenText();
      console.PushKeys(keys);
    });
  }
  void Answer(const std::string& line) {
    WhenAsked([this, line] { console.PushLine(line); });
  }
};

TEST_F(BrowserCommandsTest, HelpScreenThenTheNextMessage) {
  AtMessage("FIRST", "h");
  WhenAsked([&] {
    const std::string pad(18, ' ');
    EXPECT_EQ(console.ScreenText(),
              "C)urrent ........ Display the current message again.\n\n"
              "D)OS ............ Pass a command to DOS using the current library file name\n" +
                  pad + "as an argument.  Alternatively, pass any command to DOS.\n\n"
                  "F)ind ........... Search entire library for a string.\n\n"
                  "H)elp ........... This HELP screen.\n\n"
                  "N)ext ........... Display the next message in the library.  Alternatively,\n" +
                  pad + "press [" + EnterSymbol + "] to display the next message.\n\n"
                  "L)ib ............ Specify a new LIBrary to use.\n\n"
                  "M)ode ........... Toggle INDEX or VERBOSE display mode.\n\n"
                  "R)etrieve ....... Send the current message to your TALVO library or send the\n" +
                  pad + "entire library you are currently using to the TALVO library.\n" + pad +
                  "The maximum number of messages which can be retrieved to the\n" + pad +
                  "TALVO library is 100.\n\n"
                  "S)tart again .... Restart at the beginning of this library.\n\n"
                  "Press [" + EnterSymbol + "] to proceed :\n");
    EXPECT_EQ(console.Cell(1, 24).foreground, colour::Yellow);
    console.PushKey(key::Enter);
  });
  AtMessage("SECOND", "?");
  Answer("");
  AtMessage("THIRD", "Q");
  ASSERT_EQ(Run({"M", "NEWS"}), 0);
}

TEST_F(BrowserCommandsTest, StartGoesBackAndKeysWithoutCommandAskAgain) {
  AtMessage("FIRST", "N");
  AtMessage("SECOND", "x");
  WhenAsked([&] {
    console.PushExtended(key::Up);  // its scan code 72 is an H
    console.PushKeys("s");
  });
  AtMessage("FIRST", "Q");
  ASSERT_EQ(Run({"M", "NEWS"}), 0);
  const std::string out = console.Transcript();
  EXPECT_NE(out.find("Q)uit: \rINDEXC)urrent,"), std::string::npos);
  EXPECT_EQ(out.find("HELP screen"), std::string::npos);
  EXPECT_NE(out.find("Now at start of Library File: NEWS.LIB\r\n\r\n"), std::string::npos);
}

TEST_F(BrowserCommandsTest, TheLibraryListDeletesEmptyFilesAndLibChoosesAnother) {
  WriteFile("EMPTY.LIB", "");
  WriteFile("other.lib", LibraryBytes({SampleMessage("Zed", "OTHER")}));
  MakeDirectories("DIR.LIB");
  for (const char* name : {"A1", "A2", "A3"}) WriteFile(std::string(name) + ".LIB", "x\r\n");
  AtMessage("FIRST", "L");
  WhenAsked([&] {
    EXPECT_EQ(console.RowTrimmed(1), "The following LIBrary files are available:");
    EXPECT_EQ(console.RowTrimmed(2), "");
    EXPECT_EQ(console.RowText(3), "A1.LIB              A2.LIB              A3.LIB              "
                                  "NEWS.LIB            ");
    EXPECT_EQ(console.RowTrimmed(4), "OTHER.LIB");
    EXPECT_EQ(console.Cell(1, 4).foreground, colour::White);
    EXPECT_EQ(console.RowTrimmed(6), "Name of LIBrary file to use [ENTER = QUIT]:");
    console.PushLine("other");
  });
  AtMessage("OTHER", "Q");
  ASSERT_EQ(Run({"M", "NEWS"}), 0);
  EXPECT_FALSE(FileExists("EMPTY.LIB"));
  EXPECT_EQ(ListDirectory(), (std::vector<std::string>{"A1.LIB", "A2.LIB", "A3.LIB", "DIR.LIB",
                                                              "NEWS.LIB", "TALVOLIB.CTL", "other.lib"}));
}

TEST_F(BrowserCommandsTest, ANameThatOpensNoLibraryAsksAgainAndEnterEnds) {
  WriteFile("EMPTY.LIB", "");
  WhenAsked([&] {
    // Given on the command line: an empty file is as good as none.
    EXPECT_EQ(console.RowTrimmed(1), "The following LIBrary files are available:");
    EXPECT_EQ(console.RowTrimmed(3), "NEWS.LIB");
    console.PushLine("*");
  });
  WhenAsked([&] {
    EXPECT_EQ(console.RowTrimmed(3), "NEWS.LIB");
    console.PushLine("..\\NEWS");  // holds a "." so no ".LIB" is added
  });
  WhenAsked([&] { console.PushLine("C:\\NO\\SUCH"); });
  WhenAsked([&] { console.PushKey(key::Enter); });
  EXPECT_EQ(Run({"M", "empty"}), 0);
  EXPECT_EQ(console.Transcript().substr(console.Transcript().size() - 2), "\r\n");
  EXPECT_EQ(ListDirectory(), (std::vector<std::string>{"NEWS.LIB", "TALVOLIB.CTL"}));
}

TEST_F(BrowserCommandsTest, WithoutANameTheBrowserAsksAfterTheList) {
  WhenAsked([&] {
    // Under the banner.
    EXPECT_EQ(console.RowTrimmed(8), "The following LIBrary files are available:");
    EXPECT_EQ(console.RowTrimmed(10), "NEWS.LIB");
    EXPECT_EQ(console.RowTrimmed(12), "");
    EXPECT_EQ(console.RowTrimmed(13), "Name of LIBrary file to use [ENTER = QUIT]:");
    console.PushLine("news");
  });
  AtMessage("FIRST", "q");
  EXPECT_EQ(Run({"m"}), 0);
}

TEST_F(BrowserCommandsTest, NoLibraryFilesEndTheProgram) {
  RemoveFile("NEWS.LIB");
  EXPECT_EQ(Run({"m"}), 0);
  EXPECT_NE(console.Transcript().find("The following LIBrary files are available: \r\n\r\n"
                                      "Sorry, no LIBrary files located.\r\n"),
            std::string::npos);
  EXPECT_EQ(console.Transcript().find("Name of LIBrary"), std::string::npos);

  // Empty ones are found, deleted and not listed.
  WriteFile("EMPTY.LIB", "");
  console.ClearTranscript();
  console.PushKey(key::Enter);
  EXPECT_EQ(Run({"m"}), 0);
  EXPECT_NE(console.Transcript().find("The following LIBrary files are available: \r\n\r\n\r\n\r\n"
                                      "\r\nName of LIBrary file to use [ENTER = QUIT]: \r\n\r\n"),
            std::string::npos)
      << console.Transcript();
  EXPECT_FALSE(FileExists("EMPTY.LIB"));
}

TEST_F(BrowserCommandsTest, DosRunsTheCommandWithTheLibraryName) {
  AtMessage("FIRST", "N");
  AtMessage("SECOND", "D");
  WhenAsked([&] {
    EXPECT_EQ(console.ScreenText(),
              "\nThe name of your Libary File will be passed as the first parameter.\n"
              "The Library File will be closed so that you may edit it if you choose.\n\n"
              "To pass a command to DOS without appending the Library File name, add\n"
              "a single period after the command (example: DIR *.LIB .).\n\n\n"
              "DOS Command to execute:\n");
    console.PushLine("edit");
  });
  WhenAsked([&] {
    EXPECT_EQ(console.RowTrimmed(9), "DOS Command to execute: edit");
    EXPECT_EQ(console.RowTrimmed(10), "");
    EXPECT_EQ(console.RowTrimmed(11), "Press [" + EnterSymbol + "] to proceed...");
    console.PushKey(key::Enter);
  });
  AtMessage("FIRST", "D");
  Answer("dir *.lib .");
  Answer("");
  AtMessage("FIRST", "D");
  Answer("talvorm 1");
  Answer("");
  AtMessage("FIRST", "D");
  Answer("");  // nothing to run
  AtMessage("FIRST", "Q");
  ASSERT_EQ(Run({"M", "NEWS"}), 0);
  EXPECT_EQ(fake.commands.commands(),
            (std::vector<std::string>{"EDIT NEWS.LIB", "DIR *.LIB  ", "TALVORM 1 "}));
}

TEST_F(BrowserCommandsTest, UnderTheShellTheCommandKeepsItsCaseAndTheNameIsQuoted) {
  fake.commands.SetUsesComspec(false);
  AtMessage("FIRST", "D");
  Answer("wc -l");
  Answer("");
  AtMessage("FIRST", "D");
  Answer("ls -l .");
  Answer("");
  AtMessage("FIRST", "Q");
  ASSERT_EQ(Run({"M", "NEWS"}), 0);
  EXPECT_EQ(fake.commands.commands(), (std::vector<std::string>{"wc -l 'NEWS.LIB'", "ls -l  "}));
}

TEST_F(BrowserCommandsTest, RetrieveTheCurrentMessageOrTheWholeLibrary) {
  WriteFile(SlotName(1), "taken\r\n");
  AtMessage("FIRST", "N");
  AtMessage("SECOND", "R");
  WhenAsked([&] {
    EXPECT_EQ(console.RowTrimmed(console.WhereY()),
              "Retrieve: C)urrent Message, E)ntire Library [any other key to cancel] :");
    console.PushKeys("c");
  });
  AtMessage("THIRD", "R");
  WhenAsked([&] { console.PushKeys("x"); });  // cancelled: back at the start
  AtMessage("FIRST", "R");
  WhenAsked([&] { console.PushKeys("E"); });
  AtMessage("FIRST", "Q");
  ASSERT_EQ(Run({"M", "NEWS"}), 0);

  const std::vector<Lines> messages = Messages();
  EXPECT_EQ(ReadFile(SlotName(1)), "taken\r\n");
  EXPECT_EQ(ReadFile(SlotName(2)), CrLfLines(messages[1]));
  for (int slot = 3; slot <= 5; ++slot)
    EXPECT_EQ(ReadFile(SlotName(slot)), CrLfLines(messages[static_cast<std::size_t>(slot - 3)]));
  EXPECT_FALSE(FileExists(SlotName(6)));
  EXPECT_NE(console.Transcript().find("Using: KIVRAN.002\r"), std::string::npos);
}

TEST_F(BrowserCommandsTest, WithEverySlotTakenTheCurrentMessageIsNotRetrieved) {
  for (int slot = 1; slot <= 100; ++slot) WriteFile(SlotName(slot), "taken\r\n");
  AtMessage("FIRST", "R");
  WhenAsked([&] { console.PushKeys("C"); });
  AtMessage("SECOND", "Q");
  ASSERT_EQ(Run({"M", "NEWS"}), 0);
  EXPECT_EQ(console.Transcript().find("Using:"), std::string::npos);
  for (int slot = 1; slot <= 100; ++slot) EXPECT_EQ(ReadFile(SlotName(slot)), "taken\r\n");
}

}  // namespace
}  // namespace talvo::test
