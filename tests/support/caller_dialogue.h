#pragma once
// A caller on the other side of TALVORM's line, for end-to-end tests and the
// benchmark: the program runs with its line on pipes (the "stdio" and
// "telnet" kinds), and the caller waits for a question before answering it. TALVORM empties its input after
// each question is written, so an answer is typed only once the text has
// come and the program sleeps in its wait for input, as a person would.
//
//   CallerDialogue call;
//   call.Start(program, {"2400", "1"}, kivranArea, {{"TALVO_COM1", "stdio"}});
//   call.Answer("Q)uit  : ", "E");
//   call.HangUp();
//   int code = call.Wait();
//
// Header only, so that the benchmark can use it without the test libraries.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace talvo::test {

class CallerDialogue {
 public:
  CallerDialogue() = default;
  CallerDialogue(const CallerDialogue&) = delete;
  CallerDialogue& operator=(const CallerDialogue&) = delete;
  ~CallerDialogue() {
    HangUp();
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }

  // Starts the program with its standard input and output on pipes to the
  // caller.
  bool Start(const std::string& program, const std::vector<std::string>& args,
             const std::string& directory, const std::map<std::string, std::string>& env) {
    int toProgram[2] = {-1, -1};
    int fromProgram[2] = {-1, -1};
    if (::pipe2(toProgram, O_CLOEXEC) != 0 || ::pipe2(fromProgram, O_CLOEXEC) != 0) return false;
    std::vector<std::string> argv{program};
    argv.insert(argv.end(), args.begin(), args.end());
    pid_ = ::fork();
    if (pid_ < 0) return false;
    if (pid_ == 0) {
      if (::chdir(directory.c_str()) != 0) ::_exit(127);
      for (const auto& [name, value] : env) ::setenv(name.c_str(), value.c_str(), 1);
      ::dup2(toProgram[0], 0);
      ::dup2(fromProgram[1], 1);
      std::vector<char*> raw;
      for (auto& a : argv) raw.push_back(a.data());
      raw.push_back(nullptr);
      ::execv(program.c_str(), raw.data());
      ::_exit(127);
    }
    ::close(toProgram[0]);
    ::close(fromProgram[1]);
    write_ = toProgram[1];
    read_ = fromProgram[0];
    return true;
  }

  // Waits until the output since the last answer holds text and the program
  // waits for input. False after timeoutMs, or when the program has ended.
  bool WaitFor(std::string_view text, int timeoutMs = 10000) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < until) {
      ReadAvailable(5);
      if (output_.find(text, mark_) != std::string::npos && WaitsForInput()) {
        mark_ = output_.find(text, mark_) + text.size();
        return true;
      }
      if (ended_) return false;
    }
    return false;
  }

  // Waits for the first of several texts, as WaitFor does; its index, or -1.
  int WaitForAny(const std::vector<std::string>& texts, int timeoutMs = 10000) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < until) {
      ReadAvailable(5);
      std::size_t first = std::string::npos;
      int found = -1;
      for (std::size_t i = 0; i < texts.size(); ++i) {
        const std::size_t at = output_.find(texts[i], mark_);
        if (at < first) {
          first = at;
          found = static_cast<int>(i);
        }
      }
      if (found >= 0 && WaitsForInput()) {
        mark_ = first + texts[static_cast<std::size_t>(found)].size();
        return found;
      }
      if (ended_) return -1;
    }
    return -1;
  }

  // Types bytes, all at once.
  void Send(std::string_view bytes) {
    while (!bytes.empty() && write_ >= 0) {
      const ssize_t n = ::write(write_, bytes.data(), bytes.size());
      if (n <= 0) return;
      bytes.remove_prefix(static_cast<std::size_t>(n));
    }
  }

  // Waits for the question, then types the answer.
  bool Answer(std::string_view question, std::string_view answer, int timeoutMs = 10000) {
    if (!WaitFor(question, timeoutMs)) return false;
    Send(answer);
    return true;
  }

  // The caller's side goes: the program's input ends.
  void HangUp() {
    if (write_ >= 0) ::close(write_);
    if (read_ >= 0) {
      ReadAvailable(0);
      ::close(read_);
    }
    write_ = read_ = -1;
  }

  // Waits for the program's end (killing it after timeoutMs); its exit code,
  // 128 + signal for a signal. usage gets its CPU time and peak memory.
  int Wait(int timeoutMs = 20000, struct rusage* usage = nullptr) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    int status = 0;
    struct rusage own {};
    for (;;) {
      if (read_ >= 0) ReadAvailable(2);
      const pid_t done = ::wait4(pid_, &status, WNOHANG, usage ? usage : &own);
      if (done == pid_) break;
      if (std::chrono::steady_clock::now() > until) ::kill(pid_, SIGKILL);
      if (read_ < 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    pid_ = -1;
    if (read_ >= 0) ReadAvailable(0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }

  const std::string& Output() const { return output_; }
  pid_t Pid() const { return pid_; }

 private:
  // Takes what the program has written, waiting up to waitMs for the first byte.
  void ReadAvailable(int waitMs) {
    if (read_ < 0) return;
    pollfd p{read_, POLLIN, 0};
    int timeout = waitMs;
    while (::poll(&p, 1, timeout) > 0) {
      char buffer[65536];
      const ssize_t n = ::read(read_, buffer, sizeof buffer);
      if (n <= 0) {
        ended_ = true;  // end of output
        return;
      }
      output_.append(buffer, static_cast<std::size_t>(n));
      timeout = 0;
    }
  }

  // The program sleeps in a wait for input (poll or select).
  bool WaitsForInput() const {
    std::ifstream stat("/proc/" + std::to_string(pid_) + "/stat");
    std::string all;
    std::getline(stat, all);
    const std::size_t close = all.rfind(')');
    if (close == std::string::npos || close + 2 >= all.size() || all[close + 2] != 'S') return false;
    std::ifstream wchanFile("/proc/" + std::to_string(pid_) + "/wchan");
    std::string wchan;
    std::getline(wchanFile, wchan);
    return wchan.empty() || wchan == "0" || wchan.find("poll") != std::string::npos ||
           wchan.find("select") != std::string::npos;
  }

  pid_t pid_ = -1;
  int write_ = -1;
  int read_ = -1;
  bool ended_ = false;
  std::string output_;
  std::size_t mark_ = 0;
};

}  // namespace talvo::test
