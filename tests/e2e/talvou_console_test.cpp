// The console utilities of the built TALVOU: show files, bell, delay; and a
// file request typed in a real terminal.
#include "platform/command_runner.h"
#include "tests/e2e/talvou_node.h"
#include "tests/support/tmux_terminal.h"

namespace talvo {
namespace {

using TalvouConsole = TalvouNode;

TEST_F(TalvouConsole, ShowFilesAndASilentBell) {
  test::RunResult run = Talvou({"F", "KIVRAN.*"});
  ASSERT_EQ(run.exitCode, 0) << test::Describe(run);
  EXPECT_EQ(run.out, std::string(Banner) +
                         "\r\nKIVRAN.001          KIVRAN.002          KIVRAN.CFG          "
                         "KIVRAN.IDX          KIVRAN.RAW          \r\n");
  run = Talvou({"F", "C:\\INBOUND\\*.*"});
  EXPECT_EQ(run.out.substr(std::string(Banner).size()).substr(0, 2), "\r\n");
  run = Talvou({"B", "0"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out, Banner);
}

TEST_F(TalvouConsole, DelayCountsDownWhileNoKeyComes) {
  // Standard input stays open, with nothing typed, for longer than the delay.
  test::RunOptions options;
  options.workingDirectory = kivran;
  options.setEnvironment["TALVO_DRIVE_C"] = temp_.path();
  options.arguments = {"-c", "sleep 3 | " + ShellQuote(test::BuiltProgram("TALVOU")) + " D 1"};
  const auto start = std::chrono::steady_clock::now();
  const test::RunResult run = test::RunHostProgram("/bin/sh", options);
  const auto took = std::chrono::steady_clock::now() - start;
  ASSERT_EQ(run.exitCode, 0) << test::Describe(run);
  EXPECT_EQ(run.out,
            std::string(Banner) + "Delay Remaining: 1         \rDelay Remaining: 0         \r");
  EXPECT_GE(took, std::chrono::milliseconds(1000));
}

TEST_F(TalvouConsole, KeyAtTheTerminalEndsTheDelay) {
  TALVO_REQUIRE_TMUX();
  test::TmuxTerminal t(kivran, "TALVO_DRIVE_C=" + ShellQuote(temp_.path()) + " " +
                                   ShellQuote(test::BuiltProgram("TALVOU")) + " D 30");
  ASSERT_TRUE(t.WaitFor("Delay Remaining: 29")) << t.Screen();
  t.Type("x");
  int code = -1;
  bool restored = false;
  ASSERT_TRUE(t.WaitForEnd(code, restored, 3000)) << t.Screen();
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(restored);
}

TEST_F(TalvouConsole, FileRequestTypedAtTheTerminal) {
  TALVO_REQUIRE_TMUX();
  test::TmuxTerminal t(kivran, "TALVO_DRIVE_C=" + ShellQuote(temp_.path()) + " " +
                                   ShellQuote(test::BuiltProgram("TALVOU")) + " G 12/400");
  ASSERT_TRUE(t.WaitFor("Request File:")) << t.Screen();
  EXPECT_NE(t.Screen().find("Enter names of files to be requested.  Press [ENTER] to quit."),
            std::string::npos);
  t.Type("readme.txx");
  t.Press("BSpace");
  t.Type("t");
  t.Press("Enter");
  ASSERT_TRUE(t.WaitUntil([&] {
    const std::string s = t.Screen();
    return s.find("Request File: readme.txt") != std::string::npos &&
           s.rfind("Request File:") > s.find("Request File: readme.txt");
  })) << t.Screen();
  t.Press("Enter");
  int code = -1;
  bool restored = false;
  ASSERT_TRUE(t.WaitForEnd(code, restored)) << t.Screen();
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(restored);
  EXPECT_EQ(Read("12400.REQ"), Lines({"README.TXT"}));
  EXPECT_EQ(Read("12400.FLO"), Lines({"C:\\KIVRAN\\12400.FLS", "C:\\KIVRAN\\12400.REQ"}));
}

}  // namespace
}  // namespace talvo
