// The programs in terminals other than 80x25, after Ctrl-C, and with colours
// turned off: the terminal is left as it was found.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "platform/command_runner.h"
#include "tests/support/test_support.h"
#include "tests/support/tmux_terminal.h"

namespace talvo::test {
namespace {

const char* const kMenu = "C)hange, D)elete, I)nsert, L)ist, Z)ap All Events, Q)uit :";

class TerminalSizes : public TemporaryDirectoryTest {
 protected:
  void SetUp() override {
    TALVO_REQUIRE_TMUX();
    std::filesystem::copy(std::string(TALVO_SOURCE_DIR) + "/samples/node/KIVRAN", Kivran(),
                          std::filesystem::copy_options::recursive);
    WriteFile(temp_ / "KIVRAN/TALVO.EVT", CrLfLines({"18:30 TALVOU S CHECK"}));
    RunOptions options;
    options.workingDirectory = Kivran();
    options.setEnvironment = {{"TALVO_DRIVE_C", temp_.path()}};
    ASSERT_EQ(RunBuiltProgram("TALVOSET", options).exitCode, 0);
  }
  // A program of the suite, run in the sample node's Kivran area.
  std::string Command(const std::string& program, const std::string& arguments = "",
                      const std::string& environment = "") const {
    return "export TALVO_DRIVE_C=" + ShellQuote(temp_.path()) + "; " + environment + " " +
           ShellQuote(BuiltProgram(program)) + arguments;
  }
  std::string Kivran() const { return temp_ / "KIVRAN"; }
};

// The row where the wrapper's "[ended ...]" line begins; -1 when it does not
// begin a row (the program left its last line open).
// A row as capture-pane -e gives it, without the sequences that only return
// to the terminal's own colours.
std::string WithoutDefaultColours(std::string row) {
  for (const char* reset : {"\x1b[39m", "\x1b[49m", "\x1b[0m"})
    for (std::size_t at; (at = row.find(reset)) != std::string::npos;) row.erase(at, std::strlen(reset));
  return row;
}

int EndedRow(const TmuxTerminal& t) {
  const std::vector<std::string> rows = t.Rows();
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (rows[i].rfind("[ended ", 0) == 0) return static_cast<int>(i);
  return -1;
}

TEST_F(TerminalSizes, ALargerTerminalKeepsTheTopLeftAndIsGivenBackWhole) {
  TmuxTerminal t(Kivran(), Command("TALVOEVT"), 120, 40);
  ASSERT_TRUE(t.WaitFor(kMenu)) << t.Screen();
  const std::vector<std::string> rows = t.Rows();
  ASSERT_EQ(rows.size(), 40u);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_LE(rows[i].size(), 80u) << "row " << i + 1 << ": " << rows[i];
    if (i >= 25) {
      EXPECT_EQ(rows[i], "") << "row " << i + 1;
    }
  }
  EXPECT_NE(rows[0].find("TALVO EM System Event Manager"), std::string::npos) << t.Screen();

  t.Type("qn");
  ASSERT_TRUE(t.EndsWith(0));
  // Scroll region, cursor and colours as the shell had them; the prompt on
  // a fresh line below the output.
  EXPECT_EQ(t.Display("#{scroll_region_upper} #{scroll_region_lower}"), "0 39\n");
  EXPECT_EQ(t.Display("#{cursor_flag}"), "1\n");
  const int ended = EndedRow(t);
  ASSERT_GE(ended, 0) << t.Screen();
  EXPECT_NE(t.Rows()[static_cast<std::size_t>(ended) - 1].find("Processing complete."),
            std::string::npos)
      << t.Screen();
  EXPECT_EQ(WithoutDefaultColours(t.Rows("-e")[static_cast<std::size_t>(ended)]).find('\x1b'),
            std::string::npos)
      << "the shell's text has the terminal's own colours";
}

TEST_F(TerminalSizes, ALineProgramInALargerTerminalLeavesTheWholeScreenToScroll) {
  TmuxTerminal t(Kivran(), Command("TALVOU", " S CHECK; seq 1 45"), 120, 40);
  ASSERT_TRUE(t.WaitFor("\n45\n", 8000) || t.WaitFor("[ended")) << t.Screen();
  ASSERT_TRUE(t.EndsWith(0));
  // The shell's lines scroll through all 40 rows, not the program's 25.
  const std::vector<std::string> rows = t.Rows();
  EXPECT_EQ(rows[36], "44") << t.Screen();
  EXPECT_EQ(rows[37], "45") << t.Screen();
  EXPECT_EQ(rows[38].rfind("[ended 0 restored]", 0), 0u) << t.Screen();
}

TEST_F(TerminalSizes, AFullScreenProgramRefusesATerminalSmallerThan80x25) {
  for (const char* program : {"TALVOEVT", "TALVOMDM"}) {
    SCOPED_TRACE(program);
    TmuxTerminal t(Kivran(), Command(program), 60, 20);
    ASSERT_TRUE(t.EndsWith(1));
    EXPECT_NE(t.Screen().find("This needs a terminal of 80x25 or more; it is 60x20.\n[ended"),
              std::string::npos)
        << t.Screen();
    EXPECT_EQ(t.Display("#{scroll_region_upper} #{scroll_region_lower}"), "0 19\n");
  }
  // TALVOLIB's browser too; its other modes and the line programs run.
  TmuxTerminal browse(Kivran(), Command("TALVOLIB", " M"), 60, 20);
  ASSERT_TRUE(browse.EndsWith(1));
  TmuxTerminal check(Kivran(), Command("TALVOU", " S CHECK"), 60, 20);
  ASSERT_TRUE(check.EndsWith(0));
}

TEST_F(TerminalSizes, CtrlCEndsTheOpenLineFirst) {
  TmuxTerminal t(Kivran(), Command("TALVOEVT"));
  ASSERT_TRUE(t.WaitFor(kMenu)) << t.Screen();
  t.Type("i");
  ASSERT_TRUE(t.WaitFor("Enter EVENT TIME as HH:MM           :")) << t.Screen();
  t.Press("C-c");
  ASSERT_TRUE(t.EndsWith(1));
  EXPECT_GE(EndedRow(t), 0) << t.Screen();
}

TEST_F(TerminalSizes, NoColourWithNoColorOrADumbTerminal) {
  // With colours the screen holds them, so the test can tell.
  {
    TmuxTerminal t(Kivran(), Command("TALVOEVT"));
    ASSERT_TRUE(t.WaitFor(kMenu)) << t.Screen();
    EXPECT_NE(t.ScreenWithColours().find("\x1b["), std::string::npos);
  }
  for (const char* environment : {"NO_COLOR=1", "NO_COLOR=", "TERM=dumb"}) {
    SCOPED_TRACE(environment);
    TmuxTerminal t(Kivran(), Command("TALVOEVT", "", std::string("export ") + environment + ";"));
    ASSERT_TRUE(t.WaitFor(kMenu)) << t.Screen();
    EXPECT_EQ(WithoutDefaultColours(t.ScreenWithColours()).find('\x1b'), std::string::npos)
        << t.ScreenWithColours();
    t.Type("qn");
    ASSERT_TRUE(t.EndsWith(0));
  }
}

}  // namespace
}  // namespace talvo::test
