#pragma once
// What the line tests need to be a caller of the built TALVORM: programs
// started in the background (TALVORM itself, socat, sshd, a telnet client on
// a pseudo-terminal), a caller who reads the screen and answers prompt by
// prompt, and a few host look-ups.
//
// TALVORM empties its input after writing each question, so a caller who
// answers the moment the prompt arrives may lose the answer. The caller here
// waits, after the prompt, until TALVORM sleeps in its wait for input.

#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/testing/pseudo_terminal.h"

extern char** environ;

namespace talvo::line_test {

using Clock = std::chrono::steady_clock;

inline void Pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// A program on PATH, or empty.
inline std::string Tool(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path != nullptr ? path : "/usr/bin:/bin");
  std::string dir;
  while (std::getline(dirs, dir, ':')) {
    const std::string candidate = dir + "/" + name;
    if (!dir.empty() && access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  for (const char* sbin : {"/usr/sbin/", "/sbin/"}) {
    const std::string candidate = sbin + name;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return {};
}

// A TCP port on 127.0.0.1 that nothing listens on just now.
inline int FreePort() {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t size = sizeof address;
  getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
  close(fd);
  return ntohs(address.sin_port);
}

// A connection to 127.0.0.1:port, tried for up to timeoutMs; -1 when none.
inline int Connect(int port, int timeoutMs = 5000) {
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  while (Clock::now() < deadline) {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) return fd;
    close(fd);
    Pause(50);
  }
  return -1;
}

// A program running in the background in its own process group; killed with
// its children when the object goes.
class Background {
 public:
  struct Options {
    std::vector<std::string> argv;  // argv[0] is the program's path
    std::string directory;
    std::map<std::string, std::string> environment;  // added to the test's own
    int input = -1;      // descriptor for standard input and output; -1: /dev/null
    std::string log;     // file for standard error (and output when input is -1)
  };

  explicit Background(const Options& options) {
    pid_ = fork();
    if (pid_ != 0) return;
    setpgid(0, 0);
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
      const std::string entry = *e;
      if (options.environment.count(entry.substr(0, entry.find('='))) == 0) env.push_back(entry);
    }
    for (const auto& [name, value] : options.environment) env.push_back(name + "=" + value);
    std::vector<char*> envp, argv;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<std::string> args = options.argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const int null = open("/dev/null", O_RDWR);
    const int log = options.log.empty() ? null
                                        : open(options.log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    const int in = options.input >= 0 ? options.input : null;
    dup2(in, 0);
    dup2(options.input >= 0 ? options.input : log, 1);
    dup2(log, 2);
    if (!options.directory.empty() && chdir(options.directory.c_str()) != 0) _exit(126);
    execve(args[0].c_str(), argv.data(), envp.data());
    _exit(127);
  }
  Background(const Background&) = delete;
  Background& operator=(const Background&) = delete;
  ~Background() { Kill(); }

  pid_t pid() const { return pid_; }

  // The exit code (128 + signal), or -1 when it did not end in time (it is
  // then killed).
  int Wait(int timeoutMs) {
    if (done_) return code_;
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
      int status = 0;
      const pid_t got = waitpid(pid_, &status, WNOHANG);
      if (got == pid_) {
        done_ = true;
        code_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        return code_;
      }
      if (Clock::now() >= deadline) {
        Kill();
        return -1;
      }
      Pause(10);
    }
  }
  bool Running() {
    if (done_) return false;
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) != pid_) return true;
    done_ = true;
    code_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return false;
  }
  void Kill() {
    if (done_ || pid_ <= 0) return;
    kill(-pid_, SIGKILL);
    kill(pid_, SIGKILL);
    int status = 0;
    waitpid(pid_, &status, 0);
    done_ = true;
    code_ = -1;
  }

 private:
  pid_t pid_ = -1;
  bool done_ = false;
  int code_ = -1;
};

inline std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Waits until a file holds text (a program's log line); false after timeoutMs.
inline bool AwaitInFile(const std::string& path, const std::string& text, int timeoutMs = 5000) {
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  while (Clock::now() < deadline) {
    if (ReadText(path).find(text) != std::string::npos) return true;
    Pause(20);
  }
  return false;
}

// The TALVORM process that runs in the directory, or 0.
inline pid_t TalvormIn(const std::string& directory) {
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator("/proc", ignored)) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::string comm = ReadText(entry.path().string() + "/comm");
    if (comm != "TALVORM\n") continue;
    const auto cwd = std::filesystem::read_symlink(entry.path() / "cwd", ignored);
    if (!ignored && cwd.string() == directory) return static_cast<pid_t>(std::stol(name));
  }
  return 0;
}

// True while the process sleeps in poll (TALVORM waiting for the caller).
inline bool WaitingForInput(pid_t pid) {
  const std::string base = "/proc/" + std::to_string(pid);
  const std::string stat = ReadText(base + "/stat");
  const std::size_t close = stat.rfind(')');
  if (close == std::string::npos || close + 2 >= stat.size() || stat[close + 2] != 'S') return false;
  const std::string call = ReadText(base + "/syscall");
  if (call.empty()) return true;  // not shown: the sleep alone tells it
  const long number = std::strtol(call.c_str(), nullptr, 10);
  return number == 7 || number == 271;  // poll, ppoll (x86-64)
}

// The caller's side of a session: reads what the program sends on fd and
// answers once the prompt is there and TALVORM (in directory) waits.
class Caller {
 public:
  Caller(int fd, std::string directory) : fd_(fd), directory_(std::move(directory)) {}

  // Reads until text has arrived after everything awaited before; false
  // after timeoutMs or when the line closes first.
  bool Await(const std::string& text, int timeoutMs = 10000) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
      const std::size_t at = transcript_.find(text, mark_);
      if (at != std::string::npos) {
        mark_ = at + text.size();
        return true;
      }
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
      if (left <= 0 || closed_) return false;
      pollfd p{fd_, POLLIN, 0};
      if (poll(&p, 1, static_cast<int>(left)) <= 0) continue;
      char buffer[4096];
      const ssize_t n = read(fd_, buffer, sizeof buffer);
      if (n <= 0) {
        closed_ = true;
        continue;
      }
      transcript_.append(buffer, static_cast<std::size_t>(n));
    }
  }
  // Waits until TALVORM sleeps waiting for input (up to 10 s), then types.
  bool Type(const std::string& keys) {
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    for (;;) {
      const pid_t pid = TalvormIn(directory_);
      if (pid != 0 && WaitingForInput(pid)) break;
      if (Clock::now() >= deadline) return false;
      Pause(5);
    }
    return write(fd_, keys.data(), keys.size()) == static_cast<ssize_t>(keys.size());
  }
  // Await, then Type.
  bool Answer(const std::string& prompt, const std::string& keys) {
    return Await(prompt) && Type(keys);
  }
  // Everything that arrives until the line closes (or timeoutMs).
  void ReadToEnd(int timeoutMs = 10000) { Await(std::string(1, '\x01') + "never", timeoutMs); }

  const std::string& Transcript() const { return transcript_; }

 private:
  int fd_;
  std::string directory_;
  std::string transcript_;
  std::size_t mark_ = 0;
  bool closed_ = false;
};

// Waits until the program on the pseudo-terminal has its terminal in
// character mode without echo (the telnet client after negotiating, or
// after a command of its escape prompt); false after 5 seconds.
inline bool AwaitCharacterMode(const PseudoTerminal& pty) {
  for (int i = 0; i < 500; ++i) {
    termios t{};
    if (tcgetattr(pty.CallerFd(), &t) == 0 && (t.c_lflag & (ECHO | ICANON)) == 0) return true;
    Pause(10);
  }
  return false;
}

// The telnet client at telnet, calling 127.0.0.1:port on the pseudo-terminal
// as its terminal, as a user starts it; options give its directory,
// environment and log.
inline std::unique_ptr<Background> TelnetClientOn(const PseudoTerminal& pty, const std::string& telnet,
                                                  int port, Background::Options options) {
  const int terminal = open(pty.DevicePath().c_str(), O_RDWR | O_NOCTTY);
  if (terminal < 0) return nullptr;
  options.argv = {telnet, "127.0.0.1", std::to_string(port)};
  options.input = terminal;
  auto client = std::make_unique<Background>(options);
  close(terminal);
  return client;
}

}  // namespace talvo::line_test
