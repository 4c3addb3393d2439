// TALVOEVT in a real terminal: keys typed as a user types them, the screen as
// the terminal shows it, the event file afterwards.

#include <gtest/gtest.h>

#include <string>

#include "platform/command_runner.h"
#include "tests/support/test_support.h"
#include "tests/support/tmux_terminal.h"

namespace talvo::test {
namespace {

class EventManagerTerminalTest : public TemporaryDirectoryTest {
 protected:
  void SetUp() override { TALVO_REQUIRE_TMUX(); }
  std::string Command(const std::string& arguments = "") const {
    return ShellQuote(BuiltProgram("TALVOEVT")) + arguments;
  }
};

TEST_F(EventManagerTerminalTest, EditsAndSavesTheSchedule) {
  WriteFile(temp_ / "TALVO.EVT", CrLfLines({"18:30 talvou s", "NOBLANK"}));
  TmuxTerminal t(temp_.path(), Command());
  const std::string menu = "C)hange, D)elete, I)nsert, L)ist, Z)ap All Events, Q)uit :";
  ASSERT_TRUE(t.WaitFor(menu)) << t.Screen();
  const std::string colours = t.ScreenWithColours();
  EXPECT_NE(colours.find("\x1b[97m\x1b[40m                      TALVO EM System Event Manager"),
            std::string::npos)
      << colours;
  EXPECT_NE(colours.find("\x1b[37m 1: \x1b[93m18:30 \x1b[91mTALVOU S"), std::string::npos)
      << colours;
  EXPECT_NE(colours.find("\x1b[37m 2: \x1b[32m      Event Slot Available"), std::string::npos)
      << colours;
  EXPECT_NE(colours.find("\x1b[93m" + menu), std::string::npos) << colours;

  t.Type("i");
  ASSERT_TRUE(t.WaitFor("Enter EVENT TIME as HH:MM           :")) << t.Screen();
  EXPECT_NE(t.Screen().find("Creating Event #2"), std::string::npos);
  t.Type("07:0");
  t.Press("BSpace");
  t.Type("00");
  t.Press("Enter");
  ASSERT_TRUE(t.WaitFor("Enter EVENT COMMAND or [ERRORLEVEL] :")) << t.Screen();
  t.Type("talvou e");
  t.Press("Enter");
  ASSERT_TRUE(t.WaitFor(" 1: 07:00 TALVOU E")) << t.Screen();
  EXPECT_NE(t.Screen().find(" 2: 18:30 TALVOU S"), std::string::npos) << t.Screen();

  t.Type("l");
  ASSERT_TRUE(t.WaitFor("24 00:00 Event Slot Available  ->")) << t.Screen();
  EXPECT_NE(t.Screen().find(" 2 18:30 TALVOU S\n"), std::string::npos) << t.Screen();
  t.Type("x");
  ASSERT_TRUE(t.WaitFor(menu)) << t.Screen();

  t.Type("q");
  ASSERT_TRUE(t.WaitFor("Save the new Event Schedule (Y/n) :")) << t.Screen();
  t.Type("y");
  ASSERT_TRUE(t.WaitFor("Enter name of event file or [\u25C4\u2500\u2500\u2518]:")) << t.Screen();
  t.Press("Enter");
  ASSERT_TRUE(t.EndsWith(0));
  EXPECT_NE(t.Screen().find("Processing complete.\n[ended 0"), std::string::npos) << t.Screen();
  EXPECT_EQ(ReadFile(temp_ / "TALVO.EVT"), CrLfLines({"07:00 TALVOU E", "18:30 TALVOU S"}));
}

TEST_F(EventManagerTerminalTest, WithoutAFileAnswerNoEndsAndANamedMissingFileFails) {
  {
    TmuxTerminal t(temp_.path(), Command());
    ASSERT_TRUE(t.WaitFor("Do you wish to proceed (y/N)          :")) << t.Screen();
    EXPECT_NE(t.Screen().find("Event File not found in this directory."), std::string::npos);
    t.Type("n");
    ASSERT_TRUE(t.EndsWith(0));
  }
  {
    TmuxTerminal t(temp_.path(), Command(" NONE.EVT"));
    ASSERT_TRUE(t.EndsWith(1));
    EXPECT_NE(t.Screen().find("Unable to located specified event file."), std::string::npos);
  }
  EXPECT_TRUE(ListDirectory(temp_.path()).empty());
}

// Answers fed from a pipe are read in order, none thrown away as typed ahead.
TEST(EventManagerPipeTest, TakesItsAnswersFromStandardInput) {
  TemporaryDirectory area;
  WriteFile(area / "TALVO.EVT", CrLfLines({"18:30 TALVOU S"}));
  RunOptions options;
  options.workingDirectory = area.path();
  options.input = "I07:00\ntalvou e\r\nD30\nQY\n";
  const RunResult result = RunBuiltProgram("TALVOEVT", options);
  ASSERT_TRUE(result.started) << Describe(result);
  EXPECT_EQ(result.exitCode, 0) << Describe(result);
  EXPECT_EQ(ReadFile(area / "TALVO.EVT"), CrLfLines({"07:00 TALVOU E", "18:30 TALVOU S"}));
  EXPECT_NE(result.out.find("Creating Event #2\r\n"), std::string::npos) << Describe(result);
  EXPECT_NE(result.out.find("\r\nProcessing complete.\r\n"), std::string::npos) << Describe(result);
}

}  // namespace
}  // namespace talvo::test
