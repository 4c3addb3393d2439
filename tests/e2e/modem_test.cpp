// TALVOMDM in a real terminal: the menu, a refused answer, a selection, and
// TALVOSET run afterwards on the rewritten KIVRAN.RAW.

#include <gtest/gtest.h>

#include <string>

#include "platform/command_runner.h"
#include "tests/support/test_support.h"
#include "tests/support/tmux_terminal.h"

namespace talvo::test {
namespace {

class ModemSelectionTerminalTest : public TemporaryDirectoryTest {
 protected:
  void SetUp() override {
    TALVO_REQUIRE_TMUX();
    if (!FileExists(BuiltProgram("TALVOSET"))) GTEST_SKIP() << "TALVOSET is not built";
  }
  // TALVOSET is found beside TALVOMDM; COMSPEC is left out so the shell runs it.
  std::string Command() const { return "env -u COMSPEC " + ShellQuote(BuiltProgram("TALVOMDM")); }
};

TEST_F(ModemSelectionTerminalTest, WritesTheChosenModemAndRunsTalvoset) {
  WriteFile(temp_ / "KIVRAN.RAW", CrLfLines({"system Test Node", "ModemInit ATZ", "",
                                     ";Modem in Use: Old Modem", "BAUD 2400"}));
  TmuxTerminal t(temp_.path(), Command());
  const std::string question =
      "your keyboard or select the closest model.   What is your selection:";
  ASSERT_TRUE(t.WaitFor(question)) << t.Screen();
  const std::string screen = t.Screen();
  EXPECT_NE(
      screen.find("                TALVO V.E.L.D.O. Modem Selection Utility\n\n"
                  " 1: Anchor 2400E           2: Anchor 96E4            3: ATI 2400/ETC NC\n"),
      std::string::npos)
      << screen;
  EXPECT_NE(screen.find("\n49:                       50: TALVO Default\n\nPlease enter"),
            std::string::npos)
      << screen;
  const std::string colours = t.ScreenWithColours();
  EXPECT_NE(colours.find("\x1b[97m46: \x1b[93mHayes Type 1200\x1b[37m"), std::string::npos)
      << colours;
  EXPECT_NE(colours.find("\x1b[97m 4: \x1b[36mATI 9600/ETC NC\x1b[37m       \x1b[97m 5:"),
            std::string::npos)
      << colours;
  EXPECT_NE(colours.find("\x1b[91m   What is your selection:"), std::string::npos) << colours;

  t.Type("51");
  ASSERT_TRUE(t.WaitFor("selection: 51")) << t.Screen();
  t.Press("Enter");
  // The menu is drawn again with an empty answer.
  ASSERT_TRUE(t.WaitUntil([&] {
    const std::string s = t.Screen();
    return s.find(question + "\n") != std::string::npos;
  })) << t.Screen();
  t.Type("47");
  t.Press("Enter");
  ASSERT_TRUE(t.EndsWith(0));
  EXPECT_NE(t.Screen().find("You have selected modem configuration: Hayes Type 2400"),
            std::string::npos)
      << t.Screen();
  EXPECT_NE(t.Screen().find("TALVOSET Configuration Utility"), std::string::npos) << t.Screen();

  EXPECT_EQ(ReadFile(temp_ / "KIVRAN.RAW"),
            CrLfLines({"SYSTEM TEST NODE", "BAUD 2400", ";Modem in Use: Hayes Type 2400",
                       "MODEMINIT E0Q0V1X4&C1S7=30S0=0"}));
  EXPECT_EQ(FileModeBits(temp_ / "KIVRAN.RAW"), 0600);
  EXPECT_FALSE(FileExists(temp_ / "KIVRAN.TMP"));
  EXPECT_TRUE(FileExists(temp_ / "KIVRAN.CFG"));
}

TEST_F(ModemSelectionTerminalTest, WithoutKivranRawNothingIsAskedOrWritten) {
  TmuxTerminal t(temp_.path(), Command());
  ASSERT_TRUE(t.EndsWith(0));
  EXPECT_NE(t.Screen().find("Sorry, KIVRAN.RAW is not located in this directory."),
            std::string::npos)
      << t.Screen();
  EXPECT_TRUE(ListDirectory(temp_.path()).empty());
}

}  // namespace
}  // namespace talvo::test
