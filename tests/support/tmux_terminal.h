#pragma once
// A built program running in a real terminal: a detached tmux session of 80
// columns by 25 rows on a private socket, driven with send-keys and read with
// capture-pane, as a user at the keyboard would see it.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/command_runner.h"

namespace talvo::test {

class TmuxTerminal {
 public:
  static bool Available() { return Shell("command -v tmux >/dev/null 2>&1") == 0; }

  // Starts the shell command line in directory, in a terminal of 80x25 or
  // the size given. When it ends, the terminal shows "[ended <exit code>
  // restored]", or "changed" in place of "restored" when the program left the
  // terminal's settings changed.
  TmuxTerminal(const std::string& directory, const std::string& commandLine, int columns = 80,
               int rows = 25)
      : rows_(rows) {
    std::string pattern = std::filesystem::temp_directory_path().string() + "/talvo-tmux-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) {
      ADD_FAILURE() << "cannot create a directory for the tmux socket";
      return;
    }
    socketDirectory_ = pattern;
    const std::string wrapped =
        "before=$(stty -g); " + commandLine +
        "; code=$?; if [ \"$(stty -g)\" = \"$before\" ]; then r=restored; else r=changed; fi; "
        "echo \"[ended $code $r]\"; exec sleep 60";
    const int started = Shell(Tmux() + " new-session -d -x " + std::to_string(columns) + " -y " +
                              std::to_string(rows) + " -c " + ShellQuote(directory) +
                              " " + ShellQuote(wrapped));
    if (started != 0) ADD_FAILURE() << "tmux did not start the session";
  }

  ~TmuxTerminal() {
    if (socketDirectory_.empty()) return;
    Shell(Tmux() + " kill-server >/dev/null 2>&1");
    std::error_code ignored;
    std::filesystem::remove_all(socketDirectory_, ignored);
  }

  TmuxTerminal(const TmuxTerminal&) = delete;
  TmuxTerminal& operator=(const TmuxTerminal&) = delete;

  // The rows as text (UTF-8), trailing blanks removed.
  std::string Screen() const { return Output(Tmux() + " capture-pane -p"); }
  // The rows one by one, always as many as the terminal has (options such as "-e" go to
  // capture-pane).
  std::vector<std::string> Rows(std::string_view options = {}) const {
    const std::string screen = Output(Tmux() + " capture-pane -p " + std::string(options));
    std::vector<std::string> rows;
    std::size_t start = 0;
    for (std::size_t end; (end = screen.find('\n', start)) != std::string::npos; start = end + 1)
      rows.push_back(screen.substr(start, end - start));
    rows.resize(static_cast<std::size_t>(rows_));
    return rows;
  }
  // The same with the colour sequences of each row.
  std::string ScreenWithColours() const { return Output(Tmux() + " capture-pane -p -e"); }

  // Waits (at most timeoutMs) until the screen holds the text.
  bool WaitFor(std::string_view text, int timeoutMs = 5000) const {
    return WaitUntil([&] { return Screen().find(text) != std::string::npos; }, timeoutMs);
  }
  template <typename Predicate>
  bool WaitUntil(Predicate done, int timeoutMs = 5000) const {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
      if (done()) return true;
      if (std::chrono::steady_clock::now() > end) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }

  // A tmux format about the pane, such as "#{cursor_flag}".
  std::string Display(std::string_view format) const {
    return Output(Tmux() + " display -p " + ShellQuote(format));
  }

  // Types the characters as they are.
  void Type(std::string_view text) const { Shell(Tmux() + " send-keys -l " + ShellQuote(text)); }
  // Presses a named key ("Enter", "BSpace", "PageDown").
  void Press(std::string_view keyName) const {
    Shell(Tmux() + " send-keys " + ShellQuote(keyName));
  }

  // Waits for the program's end; false when it did not end in time.
  bool WaitForEnd(int& exitCode, bool& terminalRestored, int timeoutMs = 5000) const {
    std::string screen;
    if (!WaitUntil([&] { return (screen = Screen()).find("[ended ") != std::string::npos; },
                   timeoutMs))
      return false;
    const std::size_t at = screen.find("[ended ") + 7;
    exitCode = std::atoi(screen.c_str() + at);
    terminalRestored = screen.find("restored]", at) != std::string::npos;
    return true;
  }

  // Waits for the program's end: it must end in time, with the exit code, and
  // leave the terminal's settings as it found them.
  ::testing::AssertionResult EndsWith(int expectedCode, int timeoutMs = 5000) const {
    int code = -1;
    bool restored = false;
    if (!WaitForEnd(code, restored, timeoutMs))
      return ::testing::AssertionFailure() << "the program did not end:\n" << Screen();
    if (code != expectedCode || !restored)
      return ::testing::AssertionFailure()
             << "exit code " << code << (restored ? "" : ", terminal not restored") << ":\n"
             << Screen();
    return ::testing::AssertionSuccess();
  }

 private:
  std::string Tmux() const {
    return "tmux -f /dev/null -S " + ShellQuote(socketDirectory_ + "/socket");
  }
  static int Shell(const std::string& command) { return std::system(command.c_str()); }
  static std::string Output(const std::string& command) {
    std::string out;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
      char buffer[4096];
      std::size_t n;
      while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
      ::pclose(pipe);
    }
    return out;
  }

  int rows_;
  std::string socketDirectory_;
};

#define TALVO_REQUIRE_TMUX()                                  \
  do {                                                        \
    if (!::talvo::test::TmuxTerminal::Available())            \
      GTEST_SKIP() << "tmux is not installed (package tmux)"; \
  } while (0)

}  // namespace talvo::test
