// TALVOEDT in a real terminal: keys typed as a user types them (tmux sends
// the sequences of its terminal), the screen as the terminal shows it, the
// files afterwards.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/types.h>

#include <csignal>

#include <string>

#include "platform/command_runner.h"
#include "tests/support/test_support.h"
#include "tests/support/tmux_terminal.h"

namespace talvo::test {
namespace {

class EditorTerminalTest : public TemporaryDirectoryTest {
 protected:
  void SetUp() override { TALVO_REQUIRE_TMUX(); }
  static std::string Command(const std::string& arguments) {
    return "SHELL=/bin/sh COMSPEC= " + ShellQuote(BuiltProgram("TALVOEDT")) + " " + arguments;
  }
  static std::string Row(const TmuxTerminal& t, int row) { return t.Rows()[static_cast<std::size_t>(row - 1)]; }
  // Past the append question to the editing screen.
  static ::testing::AssertionResult Opened(const TmuxTerminal& t) {
    if (!t.WaitFor("Would you like to append"))
      return ::testing::AssertionFailure() << "no append question:\n" << t.Screen();
    t.Type("n");
    if (!t.WaitFor("CTL O....DOS shell")) return ::testing::AssertionFailure() << t.Screen();
    return ::testing::AssertionSuccess();
  }
  // Alt-Q, Y, and N to the structure question.
  static ::testing::AssertionResult Saves(const TmuxTerminal& t) {
    t.Press("M-q");
    if (!t.WaitFor("Save and quit now (Y/n) [or R to RESTART the edit] :"))
      return ::testing::AssertionFailure() << t.Screen();
    t.Type("y");
    if (!t.WaitFor("Structure this text (y/N) :")) return ::testing::AssertionFailure() << t.Screen();
    t.Type("n");
    return ::testing::AssertionSuccess();
  }
  static bool ShowsLine(const TmuxTerminal& t, int line) {
    // The line number ends row 20.
    return t.WaitUntil([&] { return Row(t, 20).ends_with(" Line " + std::to_string(line)); });
  }
};

TEST_F(EditorTerminalTest, AFlashMessageTypedReformattedSearchedAndSaved) {
  WriteFile(temp_ / "FLASH.TXT", CrLfLines({"To: Sysop", "From: Tester", ""}));
  TmuxTerminal t(temp_.path(), Command("FLASH.TXT"));
  ASSERT_TRUE(Opened(t));
  EXPECT_TRUE(ShowsLine(t, 3)) << t.Screen();
  t.Press("IC");
  t.Type("This message is typed in insert mode and runs past the end of its line");
  // After the pause the word split at the line end starts the next line.
  ASSERT_TRUE(t.WaitUntil([&] { return Row(t, 4) == "line"; }, 6000)) << t.Screen();
  EXPECT_EQ(Row(t, 3), "This message is typed in insert mode and runs past the end of its");
  EXPECT_EQ(t.Display("#{cursor_x},#{cursor_y}"), "4,3\n");
  t.Type(" ends here.");
  t.Press("C-f");
  ASSERT_TRUE(t.WaitFor("Text to locate:")) << t.Screen();
  t.Type("insert");
  t.Press("Enter");
  ASSERT_TRUE(ShowsLine(t, 3)) << t.Screen();
  EXPECT_EQ(t.Display("#{cursor_x},#{cursor_y}"), "25,0\n") << t.Screen();
  ASSERT_TRUE(Saves(t));
  ASSERT_TRUE(t.EndsWith(0));
  EXPECT_EQ(t.Display("#{cursor_flag}"), "1\n");
  EXPECT_EQ(ReadFile(temp_ / "FLASH.TXT"),
            CrLfLines({"To: Sysop", "From: Tester",
                       "This message is typed in insert mode and runs past the end of its  ",
                       "line ends here."}));
}

TEST_F(EditorTerminalTest, AConfigurationSourceWithALongLineIsWarnedAboutAndKeptAsABackup) {
  const std::string original =
      CrLfLines({"SYSTEMNAME Test node", "MODEMINIT " + std::string(90, 'Z'), "NODE 12/345"});
  WriteFile(temp_ / "KIVRAN.RAW", original);
  ::chmod((temp_ / "KIVRAN.RAW").c_str(), 0600);
  TmuxTerminal t(temp_.path(), Command("KIVRAN.RAW"));
  ASSERT_TRUE(t.WaitFor("Line 2 is longer than 69 characters and will be cut on saving.")) << t.Screen();
  EXPECT_EQ(t.Screen().find("Would you like"), std::string::npos);
  t.Press("C-Home");
  t.Press("End");
  t.Type("!");
  ASSERT_TRUE(t.WaitFor("SYSTEMNAME Test node!")) << t.Screen();
  EXPECT_EQ(Row(t, 21), "");  // the warning is shown once
  t.Press("M-q");
  ASSERT_TRUE(t.WaitFor("Save and quit now")) << t.Screen();
  t.Type("y");
  ASSERT_TRUE(t.EndsWith(0));
  EXPECT_EQ(ReadFile(temp_ / "KIVRAN.RAW"),
            CrLfLines({"SYSTEMNAME Test node!", "MODEMINIT " + std::string(59, 'Z'), "NODE 12/345"}));
  EXPECT_EQ(ReadFile(temp_ / "KIVRAN.BAK"), original);
  EXPECT_EQ(FileModeBits(temp_ / "KIVRAN.RAW"), 0600);
  EXPECT_EQ(FileModeBits(temp_ / "KIVRAN.BAK"), 0600);
}

TEST_F(EditorTerminalTest, EveryMovingKeyAsTheTerminalSendsIt) {
  std::vector<std::string> lines;
  for (int i = 1; i <= 30; ++i) lines.push_back("line " + std::to_string(i) + " has words");
  WriteFile(temp_ / "NOTE.TXT", CrLfLines(lines));
  TmuxTerminal t(temp_.path(), Command("NOTE.TXT"));
  ASSERT_TRUE(t.WaitFor("Would you like to append")) << t.Screen();
  t.Type("n");
  ASSERT_TRUE(ShowsLine(t, 30)) << t.Screen();
  const struct {
    const char* key;
    int line;
    int cursorX;  // from 0, as tmux counts
  } moves[] = {
      {"C-Home", 1, 0}, {"NPage", 21, 0}, {"PPage", 1, 0}, {"C-End", 100, 0}, {"C-Home", 1, 0},
      {"End", 1, 16},   {"C-Left", 1, 7}, {"C-Right", 1, 11}, {"Home", 1, 0}, {"C-Right", 1, 5},
      {"Down", 2, 5},   {"Up", 1, 5},     {"Right", 1, 6},  {"Left", 1, 5},
  };
  for (const auto& move : moves) {
    t.Press(move.key);
    EXPECT_TRUE(ShowsLine(t, move.line)) << move.key << "\n" << t.Screen();
    EXPECT_TRUE(t.WaitUntil([&] {
      return t.Display("#{cursor_x}") == std::to_string(move.cursorX) + "\n";
    })) << move.key << " at " << t.Display("#{cursor_x}");
  }
  t.Press("DC");  // "line 1 has" loses the "1"
  t.Press("C-s");  // flow control is off: the keys after it arrive
  t.Press("C-q");
  t.Press("IC");
  t.Type("X");
  ASSERT_TRUE(t.WaitFor("line X has words")) << t.Screen();
  t.Press("M-s");
  ASSERT_TRUE(t.WaitUntil([&] { return t.ScreenWithColours().find("\x1b[92mINS SCR") != std::string::npos; }))
      << t.ScreenWithColours();
  t.Press("C-y");
  ASSERT_TRUE(t.WaitUntil([&] { return Row(t, 1).rfind("line 2 has", 0) == 0; })) << t.Screen();
  t.Press("M-r");
  t.Press("M-q");
  ASSERT_TRUE(t.WaitFor("Save and quit now")) << t.Screen();
  t.Type("n");
  ASSERT_TRUE(t.EndsWith(0));
  EXPECT_EQ(ReadFile(temp_ / "NOTE.TXT"), CrLfLines(lines));
}

TEST_F(EditorTerminalTest, TheCommandsOfTheHelpLines) {
  WriteFile(temp_ / "NOTE.TXT", CrLfLines({"A few", "short lines", "to join.", "", "spaced   out   words"}));
  WriteFile(temp_ / "ADD.TXT", CrLfLines({"added", "[APP]", "not added"}));
  TmuxTerminal t(temp_.path(), Command("NOTE.TXT"));
  ASSERT_TRUE(Opened(t));
  t.Press("C-k");  // structure the whole text
  ASSERT_TRUE(t.WaitUntil([&] { return Row(t, 1) == "A few short lines to join."; })) << t.Screen();
  t.Press("C-u");  // unformat
  ASSERT_TRUE(t.WaitFor("spaced out words")) << t.Screen();
  t.Press("C-l");  // a blank line, then away with it again
  ASSERT_TRUE(t.WaitUntil([&] { return Row(t, 2) == "A few short lines to join."; })) << t.Screen();
  t.Press("C-y");
  ASSERT_TRUE(t.WaitUntil([&] { return Row(t, 1) == "A few short lines to join."; })) << t.Screen();
  t.Press("Tab");  // the [LIB] flag in column 1
  ASSERT_TRUE(t.WaitFor("[LIB] short lines")) << t.Screen();
  t.Press("C-f");
  ASSERT_TRUE(t.WaitFor("Text to locate:")) << t.Screen();
  t.Type("OUT");
  t.Press("Enter");
  ASSERT_TRUE(ShowsLine(t, 3)) << t.Screen();
  t.Press("C-a");  // no further hit: back to the top
  ASSERT_TRUE(ShowsLine(t, 1)) << t.Screen();
  t.Press("C-f");
  ASSERT_TRUE(t.WaitFor("Text to locate:")) << t.Screen();
  t.Type("spaced");
  t.Press("Enter");
  ASSERT_TRUE(ShowsLine(t, 3)) << t.Screen();
  t.Press("C-p");  // append a file below this line
  ASSERT_TRUE(t.WaitFor("Name of text file to append [or [\u25C4\u2500\u2500\u2518]]    :")) << t.Screen();
  t.Type("ADD.TXT");
  t.Press("Enter");
  // The window goes by page again: the appended line 4 is on row 4.
  ASSERT_TRUE(t.WaitUntil([&] { return Row(t, 4) == "added"; })) << t.Screen();
  t.Press("C-r");  // format from here: nothing reaches column 68
  ASSERT_TRUE(Saves(t));
  ASSERT_TRUE(t.EndsWith(0));
  EXPECT_EQ(ReadFile(temp_ / "NOTE.TXT"),
            CrLfLines({"[LIB] short lines to join. ", "", "spaced out words ", "added"}));
}

TEST_F(EditorTerminalTest, TheDosShellAndBack) {
  WriteFile(temp_ / "NOTE.TXT", CrLfLines({"kept text"}));
  TmuxTerminal t(temp_.path(), Command("NOTE.TXT"));
  ASSERT_TRUE(Opened(t));
  t.Press("C-o");
  ASSERT_TRUE(t.WaitFor("Type EXIT to return to TALVO editor...")) << t.Screen();
  t.Type("cd / && echo shell-ran-$((6*7))");
  t.Press("Enter");
  ASSERT_TRUE(t.WaitFor("shell-ran-42")) << t.Screen();
  t.Type("exit");
  t.Press("Enter");
  ASSERT_TRUE(t.WaitFor("CTL O....DOS shell")) << t.Screen();
  EXPECT_TRUE(t.WaitFor("kept text")) << t.Screen();
  ASSERT_TRUE(Saves(t));
  ASSERT_TRUE(t.EndsWith(0));
  // The editor came back to its own directory after the shell's "cd /".
  EXPECT_EQ(ReadFile(temp_ / "NOTE.TXT"), CrLfLines({"kept text"}));
}

TEST_F(EditorTerminalTest, CtrlCEndsTheEditorAndRestoresTheTerminal) {
  WriteFile(temp_ / "NOTE.TXT", CrLfLines({"text"}));
  TmuxTerminal t(temp_.path(), Command("NOTE.TXT"));
  ASSERT_TRUE(Opened(t));
  t.Type("changed");
  t.Press("C-c");
  ASSERT_TRUE(t.EndsWith(1));
  EXPECT_EQ(t.Display("#{cursor_flag}"), "1\n");
  EXPECT_EQ(ReadFile(temp_ / "NOTE.TXT"), CrLfLines({"text"}));
}

TEST_F(EditorTerminalTest, ASignalEndsTheEditorAndRestoresTheTerminal) {
  WriteFile(temp_ / "NOTE.TXT", CrLfLines({"text"}));
  // The shell gives its process to the editor, whose number it wrote down.
  TmuxTerminal t(temp_.path(), "sh -c 'echo $$ > editor.pid; exec \"$0\" NOTE.TXT' " +
                                   ShellQuote(BuiltProgram("TALVOEDT")));
  ASSERT_TRUE(Opened(t));
  t.Press("IC");
  const pid_t pid = std::stoi(ReadFile(temp_ / "editor.pid"));
  ASSERT_EQ(::kill(pid, SIGTERM), 0);
  ASSERT_TRUE(t.EndsWith(128 + SIGTERM));
  EXPECT_EQ(t.Display("#{cursor_flag}"), "1\n");
  EXPECT_EQ(ReadFile(temp_ / "NOTE.TXT"), CrLfLines({"text"}));
}

TEST_F(EditorTerminalTest, AReadOnlyFileIsNotWrittenAndTheTextStays) {
  WriteFile(temp_ / "NOTE.TXT", CrLfLines({"old"}));
  ::chmod((temp_ / "NOTE.TXT").c_str(), 0444);
  TmuxTerminal t(temp_.path(), Command("NOTE.TXT"));
  ASSERT_TRUE(Opened(t));
  t.Type("new");
  ASSERT_TRUE(Saves(t));
  ASSERT_TRUE(t.WaitFor("Unable to write NOTE.TXT. Your text is still here.")) << t.Screen();
  EXPECT_EQ(Row(t, 1), "new");
  ::chmod((temp_ / "NOTE.TXT").c_str(), 0644);
  ASSERT_TRUE(Saves(t));
  ASSERT_TRUE(t.EndsWith(0));
  EXPECT_EQ(ReadFile(temp_ / "NOTE.TXT"), CrLfLines({"new"}));
}

TEST_F(EditorTerminalTest, ATerminalSmallerThan80x25IsRefused) {
  WriteFile(temp_ / "NOTE.TXT", CrLfLines({"text"}));
  TmuxTerminal t(temp_.path(), Command("NOTE.TXT"), 80, 24);
  ASSERT_TRUE(t.EndsWith(1));
  EXPECT_NE(t.Screen().find("This needs a terminal of 80x25 or more; it is 80x24."), std::string::npos)
      << t.Screen();
  EXPECT_EQ(ReadFile(temp_ / "NOTE.TXT"), CrLfLines({"text"}));
}

// Keys from a pipe that ends: the editor ends as Ctrl-C ends it, it does not
// wait for ever.
TEST(EditorPipeTest, EndedInputEndsTheEditor) {
  TemporaryDirectory area;
  WriteFile(area / "NOTE.TXT", CrLfLines({"text"}));
  RunOptions options;
  options.workingDirectory = area.path();
  options.arguments = {"NOTE.TXT"};
  options.input = "n\x1b[2~abc";
  options.timeoutMs = 10000;
  const RunResult result = RunBuiltProgram("TALVOEDT", options);
  ASSERT_TRUE(result.started) << Describe(result);
  EXPECT_FALSE(result.timedOut) << Describe(result);
  EXPECT_EQ(result.exitCode, 1) << Describe(result);
  EXPECT_EQ(ReadFile(area / "NOTE.TXT"), CrLfLines({"text"}));

  options.input = std::string("nx") + "\x1b" "qyn";  // from a pipe Esc q is two keys: no Alt-Q
  EXPECT_EQ(RunBuiltProgram("TALVOEDT", options).exitCode, 1);
  EXPECT_EQ(ReadFile(area / "NOTE.TXT"), CrLfLines({"text"}));

  // An extended key is 0 and its scan code: Alt-Q, then Y and N.
  options.input = std::string("nX\0\x10yn", 6);
  const RunResult saved = RunBuiltProgram("TALVOEDT", options);
  EXPECT_EQ(saved.exitCode, 0) << Describe(saved);
  EXPECT_EQ(ReadFile(area / "NOTE.TXT"), CrLfLines({"Xext"}));
}

}  // namespace
}  // namespace talvo::test
