// The terminal console in a real terminal: a small program runs in a detached
// tmux session of 80x25, keys are sent with send-keys, and the screen, the
// exit code and the terminal settings afterwards are checked.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/test_support.h"

#ifndef TALVO_CONSOLE_DEMO
#error "TALVO_CONSOLE_DEMO names the console demo program"
#endif

namespace talvo {
namespace {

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

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(text.substr(start, end - start));
  return lines;
}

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
  void SetUp() override {
    if (std::system("command -v tmux >/dev/null 2>&1") != 0) GTEST_SKIP() << "tmux is not installed";
  }
  void TearDown() override {
    if (started_) Tmux("kill-server");
  }

  std::string Tmux(const std::string& arguments) {
    return Output("env -u TMUX tmux -S " + Quoted(temp_ / "tmux.sock") + " " + arguments +
                  " 2>/dev/null");
  }
  // Runs the demo in a new session; its exit code goes to rc.txt and the
  // terminal settings after it to after.txt; the pane stays open.
  void Start(const std::string& demoArguments) {
    const std::string script = "cd " + Quoted(temp_.path()) + " && env -u COMSPEC " +
                               Quoted(TALVO_CONSOLE_DEMO) + " " + demoArguments +
                               "; rc=$?; stty -a > after.txt; echo $rc > rc.txt; exec sleep 60";
    Tmux("-f /dev/null new-session -d -x 80 -y 25 -s demo " + Quoted(script));
    started_ = true;
  }
  std::string Screen() { return Tmux("capture-pane -p -t demo"); }
  std::string Row(int row) {
    const std::vector<std::string> lines = Lines(Screen());
    return row <= static_cast<int>(lines.size()) ? lines[row - 1] : std::string();
  }
  bool WaitForScreen(const std::string& text) {
    return WaitFor([&] { return Screen().find(text) != std::string::npos; });
  }
  void Send(const std::string& keys) { Tmux("send-keys -t demo " + keys); }
  std::string ExitCode() {
    WaitFor([&] { return test::FileExists(temp_ / "rc.txt") && !test::ReadFile(temp_ / "rc.txt").empty(); });
    return test::FileExists(temp_ / "rc.txt") ? test::ReadFile(temp_ / "rc.txt") : std::string();
  }
  std::string CursorFlag() { return Tmux("display -p -t demo '#{cursor_flag}'"); }
  void ExpectNormalMode(const std::string& settingsFile) {
    const std::string settings = test::ReadFile(temp_ / settingsFile);
    std::istringstream words(settings);
    std::set<std::string> flags{std::istream_iterator<std::string>(words), {}};
    for (const char* flag : {"icanon", "echo", "isig", "icrnl", "opost"})
      EXPECT_TRUE(flags.count(flag)) << flag << " in " << settingsFile << ":\n" << settings;
  }

  test::TempDir temp_;
  bool started_ = false;
};

TEST_F(TerminalInTmux, DrawsReadsKeysAndALineAndGivesTheTerminalBack) {
  Start(Quoted("stty -a > child.txt"));
  ASSERT_TRUE(WaitForScreen("Keys:")) << Screen();
  EXPECT_EQ(Row(5), "         Hello \u25C4\u2500\u2500\u2518");
  const std::string colours = Lines(Tmux("capture-pane -p -e -t demo"))[4];
  const std::vector<int> beforeHello = SgrParameters(colours.substr(0, colours.find("Hello")));
  EXPECT_TRUE(Holds(beforeHello, 91)) << colours;  // light red
  EXPECT_TRUE(Holds(beforeHello, 44)) << colours;  // the blue of the cleared screen
  EXPECT_EQ(CursorFlag(), "0\n");

  // Each key is awaited on the screen, so that a lone Esc stays alone.
  Send("Up");
  ASSERT_TRUE(WaitForScreen("Keys: 0 72")) << Screen();
  Send("Escape");
  ASSERT_TRUE(WaitForScreen("Keys: 0 72 27")) << Screen();
  Send("M-s F1 F10 C-Left Home Delete a BSpace Tab");
  ASSERT_TRUE(WaitForScreen("Keys: 0 72 27 0 31 0 59 0 68 0 115 0 71 0 83 97 8 9")) << Screen();
  Send("Enter");
  ASSERT_TRUE(WaitForScreen("Line:")) << Screen();
  Send("-l hellox");
  Send("BSpace");
  Send("-l 123456789");
  Send("Enter");
  ASSERT_TRUE(WaitForScreen("Got [hello12345] column 17")) << Screen();

  EXPECT_EQ(ExitCode(), "3\n");
  EXPECT_EQ(Row(8), "Line: hello12345");
  EXPECT_EQ(Row(10), "Bye");
  ExpectNormalMode("child.txt");  // while the child ran
  ExpectNormalMode("after.txt");
  EXPECT_EQ(CursorFlag(), "1\n");
}

TEST_F(TerminalInTmux, CtrlCEndsTheProgramWithExitCode1AndGivesTheTerminalBack) {
  Start("");
  ASSERT_TRUE(WaitForScreen("Keys:")) << Screen();
  Send("C-c");
  EXPECT_EQ(ExitCode(), "1\n");
  ExpectNormalMode("after.txt");
  EXPECT_EQ(CursorFlag(), "1\n");
}

}  // namespace
}  // namespace talvo
