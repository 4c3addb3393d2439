// TALVOLIB run as a user runs it: filing the sample node's messages by rules,
// retrieving them again, and browsing a library file, fed from standard input
// and in a real 80x25 terminal.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/command_runner.h"
#include "tests/support/test_support.h"
#include "tests/support/tmux_terminal.h"

namespace talvo {
namespace {

using test::CrLfLines;
using test::ReadFile;
using test::RunBuiltProgram;
using test::WriteFile;

std::string SampleFile(const std::string& name) {
  return ReadFile(std::string(TALVO_SOURCE_DIR) + "/samples/node/KIVRAN/" + name);
}

class TalvoLibRun : public test::TemporaryDirectoryTest {
 protected:
  void SetUp() override {
    WriteFile(temp_ / "KIVRAN.001", SampleFile("KIVRAN.001"));
    WriteFile(temp_ / "KIVRAN.002", SampleFile("KIVRAN.002"));
  }

  // TALVOLIB run in the fixture's directory.
  test::RunOptions Arguments(std::vector<std::string> arguments, std::string input = {}) const {
    test::RunOptions options;
    options.arguments = std::move(arguments);
    options.input = std::move(input);
    options.workingDirectory = temp_.path();
    options.unsetEnvironment = {"COMSPEC"};
    return options;
  }
};

TEST_F(TalvoLibRun, FilesByRulesThenRetrievesIntoTheFreeSlots) {
  // The relay's system name stands on a line of its own, which is no header.
  WriteFile(temp_ / "TALVOLIB.CTL", CrLfLines({"; messages about meetings, then everything from the relay",
                                       "libmatch=subj: meeting", "libname=meetings",
                                       "LIBMATCH=Lighthouse", "LIBNAME=NEVER", "LIBMATCH=12/400",
                                       "LIBNAME=RELAY", "move"}));
  test::RunResult run = RunBuiltProgram("TALVOLIB", Arguments({"L"}));
  ASSERT_EQ(run.exitCode, 0) << test::Describe(run);
  EXPECT_NE(run.out.find("Searching: KIVRAN.001\r"
                         "Match    ->   [MOVE]  Msg = KIVRAN.001  Lib = RELAY.LIB\r\n"
                         "Searching: KIVRAN.002\r"
                         "Match    ->   [MOVE]  Msg = KIVRAN.002  Lib = MEETINGS.LIB\r\n"),
            std::string::npos)
      << run.out;
  EXPECT_EQ(run.out.substr(run.out.size() - 26), "Searching: KIVRAN.100\r\r\n\r\n");
  EXPECT_EQ(ReadFile(temp_ / "RELAY.LIB"), SampleFile("KIVRAN.001") + "[END]\f\r\n");
  EXPECT_EQ(ReadFile(temp_ / "MEETINGS.LIB"), SampleFile("KIVRAN.002") + "[END]\f\r\n");
  EXPECT_EQ(test::ListDirectory(temp_.path()),
            (std::vector<std::string>{"MEETINGS.LIB", "RELAY.LIB", "TALVOLIB.CTL"}));

  WriteFile(temp_ / "KIVRAN.001", "taken\r\n");
  run = RunBuiltProgram("TALVOLIB", Arguments({"r", "relay"}));
  ASSERT_EQ(run.exitCode, 0) << test::Describe(run);
  EXPECT_EQ(ReadFile(temp_ / "KIVRAN.002"), SampleFile("KIVRAN.001"));
  EXPECT_EQ(ReadFile(temp_ / "RELAY.LIB"), SampleFile("KIVRAN.001") + "[END]\f\r\n");
  EXPECT_FALSE(test::FileExists(temp_ / "KIVRAN.003"));
}

TEST_F(TalvoLibRun, WithoutControlFileOrModeItSaysWhy) {
  test::RunResult run = RunBuiltProgram("TALVOLIB", Arguments({"L"}));
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.out.find("Unable to locate TALVOLIB.CTL !\r\n"), std::string::npos);
  WriteFile(temp_ / "TALVOLIB.CTL", "");
  run = RunBuiltProgram("TALVOLIB", Arguments({}));
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.out.find("TALVOLIB R libname ..... Retrieve Messages to TALVO Library.\r\n"),
            std::string::npos);
}

TEST_F(TalvoLibRun, BrowsesWithAnswersFromStandardInput) {
  WriteFile(temp_ / "TALVOLIB.CTL", "");
  WriteFile(temp_ / "NEWS.LIB", SampleFile("KIVRAN.001") + "[END]\f\r\n" + SampleFile("KIVRAN.002") +
                            "[END]\f\r\n");
  // N shows the second message, R C retrieves it (and the first follows), Q ends.
  const test::RunResult run = RunBuiltProgram("TALVOLIB", Arguments({"m"}, "news\nNRCQ"));
  ASSERT_EQ(run.exitCode, 0) << test::Describe(run);
  EXPECT_NE(run.out.find("Statistics:  Message = 2  Line = 36  Library = NEWS.LIB"),
            std::string::npos)
      << run.out;
  EXPECT_EQ(ReadFile(temp_ / "KIVRAN.003"), SampleFile("KIVRAN.002"));
}

// --- In a real terminal -------------------------------------------------------

class TalvoLibInTmux : public TalvoLibRun {
 protected:
  void SetUp() override {
    TALVO_REQUIRE_TMUX();
    TalvoLibRun::SetUp();
  }
  void Start(const std::string& arguments) {
    terminal_ = std::make_unique<test::TmuxTerminal>(
        temp_.path(), "env -u COMSPEC " + ShellQuote(test::BuiltProgram("TALVOLIB")) + " " + arguments);
  }
  std::vector<std::string> Rows(std::string_view options = {}) { return terminal_->Rows(options); }
  std::string Screen() { return terminal_->Screen(); }
  bool WaitForScreen(const std::string& text) { return terminal_->WaitFor(text, 10000); }
  template <typename Predicate>
  bool WaitFor(Predicate done) { return terminal_->WaitUntil(done, 10000); }

  std::unique_ptr<test::TmuxTerminal> terminal_;
};

std::string Repeated(const std::string& text, int times) {
  std::string all;
  for (int i = 0; i < times; ++i) all += text;
  return all;
}

TEST_F(TalvoLibInTmux, BrowsesFindsAndQuitsOnAnEightyByTwentyFiveScreen) {
  WriteFile(temp_ / "TALVOLIB.CTL", "");
  WriteFile(temp_ / "NEWS.LIB", SampleFile("KIVRAN.001") + "[END]\f\r\n" + SampleFile("KIVRAN.002") +
                            "[END]\f\r\n");
  Start("M news");
  ASSERT_TRUE(WaitForScreen("Q)uit:")) << Screen();
  std::vector<std::string> rows = Rows();
  const std::string line = "\u2500";
  EXPECT_EQ(rows[0], "FLASH MESSAGE FOR --> ANNA BERG");
  EXPECT_EQ(rows[4], "Subj: WELCOME TO THE NET");
  EXPECT_EQ(rows[16], Repeated(line, 69) + "INDEX" + Repeated(line, 4));
  EXPECT_EQ(rows[17], "Statistics:  Message = 1  Line = 18  Library = NEWS.LIB");
  EXPECT_EQ(rows[18],
            "C)urrent, D)OS, F)ind, H)elp, N)ext, L)ib, M)ode, R)etrieve, S)tart, Q)uit:");
  const std::vector<std::string> coloured = Rows("-e");
  EXPECT_NE(coloured[17].find("\x1b[93m"), std::string::npos) << coloured[17];  // yellow
  EXPECT_NE(coloured[16].find("\x1b[91mINDEX"), std::string::npos) << coloured[16];

  terminal_->Type("n");
  ASSERT_TRUE(WaitForScreen("Message = 2")) << Screen();
  EXPECT_EQ(Rows()[7], "> Can you bring the new node list?");
  terminal_->Type("m");
  ASSERT_TRUE(WaitForScreen("VERBOSE")) << Screen();

  terminal_->Type("f");
  ASSERT_TRUE(WaitForScreen("Search for what:")) << Screen();
  terminal_->Type("node list");
  terminal_->Press("Enter");
  ASSERT_TRUE(WaitForScreen("Use FAST display [Y/n] :")) << Screen();
  terminal_->Type("y");
  ASSERT_TRUE(WaitForScreen("-- MORE (Y/n) --")) << Screen();
  rows = Rows();
  EXPECT_EQ(rows[24], "-- MORE (Y/n) --");
  terminal_->Type("y");
  ASSERT_TRUE(WaitForScreen("End of search.")) << Screen();
  EXPECT_NE(Screen().find("[END]\u2640"), std::string::npos) << Screen();  // form feed glyph
  terminal_->Press("Enter");
  ASSERT_TRUE(WaitFor([&] { return Rows()[4] == "Subj: WELCOME TO THE NET"; })) << Screen();
  terminal_->Type("q");
  EXPECT_TRUE(terminal_->EndsWith(0, 10000));
}

}  // namespace
}  // namespace talvo
