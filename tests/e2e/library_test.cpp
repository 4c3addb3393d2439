// TALVOLIB run as a user runs it: filing the sample node's messages by rules,
// retrieving them again, and browsing a library file, fed from standard input
// and in a real 80x25 terminal.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/test_support.h"

namespace talvo {
namespace {

using test::CrLfLines;
using test::ReadFile;
using test::RunBuiltProgram;
using test::WriteFile;

std::string SampleFile(const std::string& name) {
  return ReadFile(std::string(TALVO_SOURCE_DIR) + "/samples/node/KIVRAN/" + name);
}

test::RunOptions Arguments(std::vector<std::string> arguments, std::string input = {}) {
  test::RunOptions options;
  options.arguments = std::move(arguments);
  options.input = std::move(input);
  options.unsetEnvironment = {"COMSPEC"};
  return options;
}

class TalvoLibRun : public test::TempDirTest {
 protected:
  void SetUp() override {
    WriteFile("KIVRAN.001", SampleFile("KIVRAN.001"));
    WriteFile("KIVRAN.002", SampleFile("KIVRAN.002"));
  }
};

TEST_F(TalvoLibRun, FilesByRulesThenRetrievesIntoTheFreeSlots) {
  // The relay's system name stands on a line of its own, which is no header.
  WriteFile("TALVOLIB.CTL", CrLfLines({"; messages about meetings, then everything from the relay",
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
  EXPECT_EQ(ReadFile("RELAY.LIB"), SampleFile("KIVRAN.001") + "[END]\f\r\n");
  EXPECT_EQ(ReadFile("MEETINGS.LIB"), SampleFile("KIVRAN.002") + "[END]\f\r\n");
  EXPECT_EQ(test::ListDirectory(),
            (std::vector<std::string>{"MEETINGS.LIB", "RELAY.LIB", "TALVOLIB.CTL"}));

  WriteFile("KIVRAN.001", "taken\r\n");
  run = RunBuiltProgram("TALVOLIB", Arguments({"r", "relay"}));
  ASSERT_EQ(run.exitCode, 0) << test::Describe(run);
  EXPECT_EQ(ReadFile("KIVRAN.002"), SampleFile("KIVRAN.001"));
  EXPECT_EQ(ReadFile("RELAY.LIB"), SampleFile("KIVRAN.001") + "[END]\f\r\n");
  EXPECT_FALSE(test::FileExists("KIVRAN.003"));
}

TEST_F(TalvoLibRun, WithoutControlFileOrModeItSaysWhy) {
  test::RunResult run = RunBuiltProgram("TALVOLIB", Arguments({"L"}));
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.out.find("Unable to locate TALVOLIB.CTL !\r\n"), std::string::npos);
  WriteFile("TALVOLIB.CTL", "");
  run = RunBuiltProgram("TALVOLIB", Arguments({}));
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.out.find("TALVOLIB R libname ..... Retrieve Messages to TALVO Library.\r\n"),
            std::string::npos);
}

TEST_F(TalvoLibRun, BrowsesWithAnswersFromStandardInput) {
  WriteFile("TALVOLIB.CTL", "");
  WriteFile("NEWS.LIB", SampleFile("KIVRAN.001") + "[END]\f\r\n" + SampleFile("KIVRAN.002") +
                            "[END]\f\r\n");
  // N shows the second message, R C retrieves it (and the first follows), Q ends.
  const test::RunResult run = RunBuiltProgram("TALVOLIB", Arguments({"m"}, "news\nNRCQ"));
  ASSERT_EQ(run.exitCode, 0) << test::Describe(run);
  EXPECT_NE(run.out.find("Statistics:  Message = 2  Line = 36  Library = NEWS.LIB"),
            std::string::npos)
      << run.out;
  EXPECT_EQ(ReadFile("KIVRAN.003"), SampleFile("KIVRAN.002"));
}

// --- In a real terminal -------------------------------------------------------

std::string Quoted(const std::string& text) {
  std::string quoted = "'";
  for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

std::string Output(const std::string& command) {
  std::string text;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    std::size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) text.append(buffer, n);
    pclose(pipe);
  }
  return text;
}

bool WaitFor(const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < deadline) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return done();
}

class TalvoLibInTmux : public TalvoLibRun {
 protected:
  void SetUp() override {
    if (std::system("command -v tmux >/dev/null 2>&1") != 0) GTEST_SKIP() << "tmux is not installed";
    TalvoLibRun::SetUp();
  }
  void TearDown() override {
    if (started_) Tmux("kill-server");
  }
  std::string Tmux(const std::string& arguments) {
    return Output("env -u TMUX tmux -S " + Quoted(temp_ / "tmux.sock") + " " + arguments +
                  " 2>/dev/null");
  }
  void Start(const std::string& arguments) {
    const std::string script = "cd " + Quoted(temp_.path()) + " && env -u COMSPEC " +
                               Quoted(test::BuiltProgram("TALVOLIB")) + " " + arguments +
                               "; echo $? > rc.txt; exec sleep 60";
    Tmux("-f /dev/null new-session -d -x 80 -y 25 -s lib " + Quoted(script));
    started_ = true;
  }
  std::vector<std::string> Rows(const std::string& options = "") {
    const std::string screen = Tmux("capture-pane -p " + options + " -t lib");
    std::vector<std::string> rows;
    std::size_t start = 0;
    for (std::size_t end; (end = screen.find('\n', start)) != std::string::npos; start = end + 1)
      rows.push_back(screen.substr(start, end - start));
    rows.resize(25);
    return rows;
  }
  std::string Screen() {
    std::string text;
    for (const std::string& row : Rows()) text += row + "\n";
    return text;
  }
  bool WaitForScreen(const std::string& text) {
    return WaitFor([&] { return Screen().find(text) != std::string::npos; });
  }
  void Send(const std::string& keys) { Tmux("send-keys -t lib " + keys); }

  bool started_ = false;
};

std::string Repeated(const std::string& text, int times) {
  std::string all;
  for (int i = 0; i < times; ++i) all += text;
  return all;
}

TEST_F(TalvoLibInTmux, BrowsesFindsAndQuitsOnAnEightyByTwentyFiveScreen) {
  WriteFile("TALVOLIB.CTL", "");
  WriteFile("NEWS.LIB", SampleFile("KIVRAN.001") + "[END]\f\r\n" + SampleFile("KIVRAN.002") +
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

  Send("n");
  ASSERT_TRUE(WaitForScreen("Message = 2")) << Screen();
  EXPECT_EQ(Rows()[7], "> Can you bring the new node list?");
  Send("m");
  ASSERT_TRUE(WaitForScreen("VERBOSE")) << Screen();

  Send("f");
  ASSERT_TRUE(WaitForScreen("Search for what:")) << Screen();
  Send("-l 'node list'");
  Send("Enter");
  ASSERT_TRUE(WaitForScreen("Use FAST display [Y/n] :")) << Screen();
  Send("y");
  ASSERT_TRUE(WaitForScreen("-- MORE (Y/n) --")) << Screen();
  rows = Rows();
  EXPECT_EQ(rows[24], "-- MORE (Y/n) --");
  Send("y");
  ASSERT_TRUE(WaitForScreen("End of search.")) << Screen();
  EXPECT_NE(Screen().find("[END]\u2640"), std::string::npos) << Screen();  // form feed glyph
  Send("Enter");
  ASSERT_TRUE(WaitFor([&] { return Rows()[4] == "Subj: WELCOME TO THE NET"; })) << Screen();
  Send("q");
  ASSERT_TRUE(WaitFor([&] { return test::FileExists(temp_ / "rc.txt"); }));
  WaitFor([&] { return ReadFile(temp_ / "rc.txt") == "0\n"; });
  EXPECT_EQ(ReadFile(temp_ / "rc.txt"), "0\n");
}

}  // namespace
}  // namespace talvo
