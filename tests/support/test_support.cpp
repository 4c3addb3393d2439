#include "tests/support/test_support.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

extern char** environ;

namespace talvo::test {

namespace fs = std::filesystem;

TemporaryDirectory::TemporaryDirectory() {
  std::string base = fs::temp_directory_path().string();
  std::string pattern = base + "/talvo-test-XXXXXX";
  if (::mkdtemp(pattern.data()) == nullptr) {
    ADD_FAILURE() << "cannot create a temporary directory in " << base;
    return;
  }
  path_ = fs::canonical(pattern).string();
}

TemporaryDirectory::~TemporaryDirectory() {
  if (path_.empty()) return;
  std::error_code ignored;
  // Make everything removable again (tests make files read-only).
  for (auto it = fs::recursive_directory_iterator(path_, ignored);
       it != fs::recursive_directory_iterator(); it.increment(ignored)) {
    if (it->is_directory(ignored) && !it->is_symlink(ignored))
      fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
  }
  fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
  fs::remove_all(path_, ignored);
}

std::string TemporaryDirectory::operator/(std::string_view name) const {
  return path_ + "/" + std::string(name);
}

TempDir::TempDir() : previous_(fs::current_path().string()) {
  if (!directory_.path().empty()) fs::current_path(directory_.path());
}

TempDir::~TempDir() {
  std::error_code ignored;
  fs::current_path(previous_, ignored);
}

namespace {

std::string CurrentDirectory() {
  std::error_code error;
  const fs::path directory = fs::current_path(error);
  return error ? std::string() : directory.string();
}

std::vector<std::string> EnvironmentNow() {
  std::vector<std::string> variables;
  for (char** variable = environ; *variable != nullptr; ++variable) variables.emplace_back(*variable);
  std::sort(variables.begin(), variables.end());
  return variables;
}

}  // namespace

ProcessUnchanged::ProcessUnchanged()
    : directory_(CurrentDirectory()), environment_(EnvironmentNow()) {}

ProcessUnchanged::~ProcessUnchanged() {
  EXPECT_EQ(CurrentDirectory(), directory_) << "the test changed the process's current directory";
  // Only the names of the variables that differ: their values may be secret.
  const std::vector<std::string> now = EnvironmentNow();
  std::vector<std::string> differing;
  std::set_symmetric_difference(now.begin(), now.end(), environment_.begin(), environment_.end(),
                                std::back_inserter(differing));
  std::string names;
  for (const std::string& variable : differing) {
    const std::string name = variable.substr(0, variable.find('='));
    if (names.find(" " + name + " ") == std::string::npos) names += " " + name + " ";
  }
  EXPECT_TRUE(names.empty()) << "the test changed the process's environment:" << names;
}

void WriteFile(const std::string& hostPath, std::string_view bytes) {
  std::ofstream out(hostPath, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) ADD_FAILURE() << "cannot write " << hostPath;
}

std::string ReadFile(const std::string& hostPath) {
  std::ifstream in(hostPath, std::ios::binary);
  if (!in) {
    ADD_FAILURE() << "cannot read " << hostPath;
    return {};
  }
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

bool FileExists(const std::string& hostPath) {
  std::error_code ignored;
  return fs::is_regular_file(hostPath, ignored);
}

void MakeDirectories(const std::string& hostPath) {
  std::error_code error;
  fs::create_directories(hostPath, error);
  if (error) ADD_FAILURE() << "cannot create " << hostPath << ": " << error.message();
}

std::vector<std::string> ListDirectory(const std::string& hostPath) {
  std::vector<std::string> names;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(hostPath, error))
    names.push_back(entry.path().filename().string());
  if (error) ADD_FAILURE() << "cannot list " << hostPath << ": " << error.message();
  std::sort(names.begin(), names.end());
  return names;
}

int FileModeBits(const std::string& hostPath) {
  struct stat info;
  if (::stat(hostPath.c_str(), &info) != 0) return -1;
  return static_cast<int>(info.st_mode & 07777);
}

std::string CrLfLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

std::string FakeTimeLibrary() {
  for (const char* candidate : {"/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1",
                                "/usr/lib/aarch64-linux-gnu/faketime/libfaketime.so.1",
                                "/usr/lib/faketime/libfaketime.so.1"}) {
    if (::access(candidate, R_OK) == 0) return candidate;
  }
  return {};
}

std::string BuiltProgram(std::string_view name) {
  const char* fromEnvironment = std::getenv("TALVO_BIN_DIR");
  const std::string directory =
      fromEnvironment && *fromEnvironment ? fromEnvironment : TALVO_BIN_DIR;
  return directory + "/" + std::string(name);
}

namespace {

std::vector<std::string> ChildEnvironment(const RunOptions& options, std::string& error) {
  std::map<std::string, std::string> variables;
  for (char** entry = environ; entry && *entry; ++entry) {
    const char* equals = std::strchr(*entry, '=');
    if (!equals) continue;
    variables[std::string(*entry, static_cast<std::size_t>(equals - *entry))] = equals + 1;
  }
  for (const std::string& name : options.unsetEnvironment) variables.erase(name);
  for (const auto& [name, value] : options.setEnvironment) variables[name] = value;
  if (options.fakeTime) {
    const std::string library = FakeTimeLibrary();
    if (library.empty()) {
      error = "libfaketime is not installed (package faketime)";
      return {};
    }
    variables["LD_PRELOAD"] = library;
    variables["FAKETIME"] = options.fakeTimeValue;
    // Delays and timeouts stay real.
    variables["FAKETIME_DONT_FAKE_MONOTONIC"] = "1";
  }
  std::vector<std::string> texts;
  for (const auto& [name, value] : variables) texts.push_back(name + "=" + value);
  return texts;
}

void SetNonBlocking(int fd) { ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK); }

void ClosePipe(int fds[2]) {
  for (int i = 0; i < 2; ++i)
    if (fds[i] >= 0) ::close(fds[i]);
}

}  // namespace

RunResult RunHostProgram(const std::string& program, const RunOptions& options) {
  RunResult result;
  std::vector<std::string> environment = ChildEnvironment(options, result.error);
  if (!result.error.empty()) return result;

  std::vector<std::string> argumentTexts{program};
  argumentTexts.insert(argumentTexts.end(), options.arguments.begin(), options.arguments.end());
  std::vector<char*> argv, envp;
  for (std::string& text : argumentTexts) argv.push_back(text.data());
  argv.push_back(nullptr);
  for (std::string& text : environment) envp.push_back(text.data());
  envp.push_back(nullptr);

  int input[2] = {-1, -1}, output[2] = {-1, -1}, errors[2] = {-1, -1}, failure[2] = {-1, -1};
  if (::pipe2(input, O_CLOEXEC) != 0 || ::pipe2(output, O_CLOEXEC) != 0 ||
      ::pipe2(errors, O_CLOEXEC) != 0 || ::pipe2(failure, O_CLOEXEC) != 0) {
    result.error = std::string("pipe: ") + std::strerror(errno);
    ClosePipe(input), ClosePipe(output), ClosePipe(errors), ClosePipe(failure);
    return result;
  }

  const pid_t child = ::fork();
  if (child == 0) {
    // Only async-signal-safe calls from here on.
    ::dup2(input[0], 0);
    ::dup2(output[1], 1);
    ::dup2(errors[1], 2);
    ::signal(SIGPIPE, SIG_DFL);
    if (options.fileSizeLimit >= 0) {
      const rlimit limit{static_cast<rlim_t>(options.fileSizeLimit),
                         static_cast<rlim_t>(options.fileSizeLimit)};
      ::setrlimit(RLIMIT_FSIZE, &limit);
      ::signal(SIGXFSZ, SIG_IGN);
    }
    int code = 0;
    if (!options.workingDirectory.empty() && ::chdir(options.workingDirectory.c_str()) != 0)
      code = errno;
    if (code == 0) {
      ::execve(program.c_str(), argv.data(), envp.data());
      code = errno;
    }
    ssize_t ignored = ::write(failure[1], &code, sizeof code);
    (void)ignored;
    ::_exit(127);
  }
  ::close(input[0]);
  ::close(output[1]);
  ::close(errors[1]);
  ::close(failure[1]);
  if (child < 0) {
    result.error = std::string("fork: ") + std::strerror(errno);
    ::close(input[1]), ::close(output[0]), ::close(errors[0]), ::close(failure[0]);
    return result;
  }

  int startError = 0;
  const bool failedToStart = ::read(failure[0], &startError, sizeof startError) == sizeof startError;
  ::close(failure[0]);
  result.started = !failedToStart;
  if (failedToStart)
    result.error = "cannot start " + program + ": " + std::strerror(startError);

  SetNonBlocking(input[1]);
  SetNonBlocking(output[0]);
  SetNonBlocking(errors[0]);
  std::size_t fed = 0;
  int inputFd = input[1];
  if (options.input.empty()) {
    ::close(inputFd);
    inputFd = -1;
  }
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(options.timeoutMs);
  struct sigaction ignorePipe {}, oldPipe {};
  ignorePipe.sa_handler = SIG_IGN;
  ::sigaction(SIGPIPE, &ignorePipe, &oldPipe);

  int outFd = output[0], errFd = errors[0];
  while (outFd >= 0 || errFd >= 0) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      result.timedOut = true;
      ::kill(child, SIGKILL);
      break;
    }
    pollfd fds[3];
    int count = 0;
    if (outFd >= 0) fds[count++] = {outFd, POLLIN, 0};
    if (errFd >= 0) fds[count++] = {errFd, POLLIN, 0};
    if (inputFd >= 0) fds[count++] = {inputFd, POLLOUT, 0};
    const int ready = ::poll(fds, static_cast<nfds_t>(count), static_cast<int>(left.count()));
    if (ready < 0 && errno != EINTR) break;
    for (int i = 0; i < count && ready > 0; ++i) {
      if (fds[i].revents == 0) continue;
      if (fds[i].fd == inputFd) {
        const ssize_t written = ::write(inputFd, options.input.data() + fed, options.input.size() - fed);
        if (written > 0) fed += static_cast<std::size_t>(written);
        if (written < 0 && errno != EAGAIN && errno != EINTR) fed = options.input.size();
        if (fed == options.input.size()) {
          ::close(inputFd);
          inputFd = -1;
        }
        continue;
      }
      char chunk[8192];
      const ssize_t got = ::read(fds[i].fd, chunk, sizeof chunk);
      std::string& target = fds[i].fd == outFd ? result.out : result.err;
      if (got > 0) {
        target.append(chunk, static_cast<std::size_t>(got));
      } else if (got == 0 || (errno != EAGAIN && errno != EINTR)) {
        ::close(fds[i].fd);
        (fds[i].fd == outFd ? outFd : errFd) = -1;
      }
    }
  }
  if (inputFd >= 0) ::close(inputFd);
  if (outFd >= 0) ::close(outFd);
  if (errFd >= 0) ::close(errFd);
  ::sigaction(SIGPIPE, &oldPipe, nullptr);

  // The program may have closed its output and still be running.
  int status = 0;
  for (;;) {
    const pid_t done = ::waitpid(child, &status, WNOHANG);
    if (done == child) break;
    if (done < 0 && errno != EINTR) break;
    if (!result.timedOut && std::chrono::steady_clock::now() >= deadline) {
      result.timedOut = true;
      ::kill(child, SIGKILL);
    }
    if (done == 0) ::usleep(2000);
  }
  if (result.timedOut)
    result.error = "killed after " + std::to_string(options.timeoutMs) + " ms";
  if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
  else if (WIFSIGNALED(status)) result.exitCode = 128 + WTERMSIG(status);
  return result;
}

RunResult RunBuiltProgram(std::string_view name, const RunOptions& options) {
  return RunHostProgram(BuiltProgram(name), options);
}

std::string Describe(const RunResult& result) {
  std::ostringstream text;
  text << "exit code " << result.exitCode;
  if (!result.started) text << " (not started)";
  if (result.timedOut) text << " (timed out)";
  if (!result.error.empty()) text << "\nerror: " << result.error;
  text << "\n--- stdout ---\n" << result.out << "\n--- stderr ---\n" << result.err;
  return text.str();
}

}  // namespace talvo::test
