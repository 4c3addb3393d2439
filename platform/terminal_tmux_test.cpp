// The terminal console in a real terminal: a small program runs in a detached
// tmux session of 80x25, keys are sent with send-keys, and the screen, the
// exit code and the terminal settings afterwards are checked.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <iterator>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/command_runner.h"
#include "tests/support/test_support.h"
#include "tests/support/tmux_terminal.h"

#ifndef TALVO_CONSOLE_DEMO
#error "TALVO_CONSOLE_DEMO names the console demo program"
#endif

namespace talvo {
namespace {

// The numbers of the SGR sequences in text.
std::vector<int> SgrParameters(const std::string& text) {
  std::vector<int> numbers;
  for (std::size_t at = 0; (at = text.find("\x1b[", at)) != std::string::npos; at += 2) {
    const std::size_t end = text.find_first_not_of("0123456789;", at + 2);
    if (end == std::string::npos || text[end] != 'm') continue;
    int value = 0;
    for (std::size_t i = at + 2; i <= end; ++i) {
      if (i < end && text[i] != ';') {
        value = value * 10 + (text[i] - '0');
      } else {
        numbers.push_back(value);
        value = 0;
      }
    }
  }
  return numbers;
}

bool Holds(const std::vector<int>& numbers, int n) {
  return std::find(numbers.begin(), numbers.end(), n) != numbers.end();
}

class TerminalInTmux : public ::testing::Test {
 protected:
  void SetUp() override { TALVO_REQUIRE_TMUX(); }

  // Runs the demo in an 80x25 terminal; the pane stays open after it.
  void Start(const std::string& demoArguments) {
    terminal_ = std::make_unique<test::TmuxTerminal>(
        temp_.path(), "env -u COMSPEC " + ShellQuote(TALVO_CONSOLE_DEMO) + " " + demoArguments);
  }
  std::string Screen() { return terminal_->Screen(); }
  std::string Row(int row) { return terminal_->Rows()[row - 1]; }
  bool WaitForScreen(const std::string& text) { return terminal_->WaitFor(text, 10000); }
  void Press(std::initializer_list<const char*> keys) {
    for (const char* key : keys) terminal_->Press(key);
  }
  std::string CursorFlag() { return terminal_->Display("#{cursor_flag}"); }
  void ExpectNormalMode(const std::string& settingsFile) {
    const std::string settings = test::ReadFile(temp_ / settingsFile);
    std::istringstream words(settings);
    std::set<std::string> flags{std::istream_iterator<std::string>(words), {}};
    for (const char* flag : {"icanon", "echo", "isig", "icrnl", "opost"})
      EXPECT_TRUE(flags.count(flag)) << flag << " in " << settingsFile << ":\n" << settings;
  }

  test::TempDir temp_;
  std::unique_ptr<test::TmuxTerminal> terminal_;
};

TEST_F(TerminalInTmux, DrawsReadsKeysAndALineAndGivesTheTerminalBack) {
  Start(ShellQuote("stty -a > child.txt"));
  ASSERT_TRUE(WaitForScreen("Keys:")) << Screen();
  EXPECT_EQ(Row(5), "         Hello \u25C4\u2500\u2500\u2518");
  const std::string colours = terminal_->Rows("-e")[4];
  const std::vector<int> beforeHello = SgrParameters(colours.substr(0, colours.find("Hello")));
  EXPECT_TRUE(Holds(beforeHello, 91)) << colours;  // light red
  EXPECT_TRUE(Holds(beforeHello, 44)) << colours;  // the blue of the cleared screen
  EXPECT_EQ(CursorFlag(), "0\n");

  // Each key is awaited on the screen, so that a lone Esc stays alone.
  Press({"Up"});
  ASSERT_TRUE(WaitForScreen("Keys: 0 72")) << Screen();
  Press({"Escape"});
  ASSERT_TRUE(WaitForScreen("Keys: 0 72 27")) << Screen();
  Press({"M-s", "F1", "F10", "C-Left", "Home", "Delete", "a", "BSpace", "Tab"});
  ASSERT_TRUE(WaitForScreen("Keys: 0 72 27 0 31 0 59 0 68 0 115 0 71 0 83 97 8 9")) << Screen();
  Press({"Enter"});
  ASSERT_TRUE(WaitForScreen("Line:")) << Screen();
  terminal_->Type("hellox");
  Press({"BSpace"});
  terminal_->Type("123456789");
  Press({"Enter"});
  ASSERT_TRUE(WaitForScreen("Got [hello12345] column 17")) << Screen();

  EXPECT_TRUE(terminal_->EndsWith(3, 10000));  // with the terminal's settings as before
  EXPECT_EQ(Row(8), "Line: hello12345");
  EXPECT_EQ(Row(10), "Bye");
  ExpectNormalMode("child.txt");  // while the child ran
  EXPECT_EQ(CursorFlag(), "1\n");
}

TEST_F(TerminalInTmux, CtrlCEndsTheProgramWithExitCode1AndGivesTheTerminalBack) {
  Start("");
  ASSERT_TRUE(WaitForScreen("Keys:")) << Screen();
  Press({"C-c"});
  EXPECT_TRUE(terminal_->EndsWith(1, 10000));
  EXPECT_EQ(CursorFlag(), "1\n");
}

}  // namespace
}  // namespace talvo
