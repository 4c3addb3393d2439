#pragma once
// Helpers shared by the tests: a fresh temporary directory to work in, small
// file helpers, and running a built program of the suite.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace talvo::test {

// A fresh temporary directory, removed with everything in it afterwards.
class TemporaryDirectory {
 public:
  TemporaryDirectory();
  ~TemporaryDirectory();
  TemporaryDirectory(const TemporaryDirectory&) = delete;
  TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

  // Absolute host path of the directory.
  const std::string& path() const { return path_; }
  // Absolute host path of a name inside it ("sub/FILE.TXT" works too).
  std::string operator/(std::string_view name) const;

 private:
  std::string path_;
};

// A temporary directory that is the current directory while it lives; the
// old current directory comes back afterwards. Only the platform's own tests
// use it, for relative host paths against the process's directory; every
// other test leaves the process where it is (TemporaryDirectoryTest below, or
// NodeTest in node_fixture.h) and starts programs with their own directory.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return directory_.path(); }
  std::string operator/(std::string_view name) const { return directory_ / name; }

 private:
  std::string previous_;
  TemporaryDirectory directory_;
};

// A GoogleTest fixture that runs every test in its own TempDir.
class TempDirTest : public ::testing::Test {
 protected:
  TempDir temp_;
};

// A GoogleTest fixture with a fresh temporary directory of its own that
// leaves the current directory alone: tests name files as temp_ / "NAME" and
// run programs with RunOptions::workingDirectory.
class TemporaryDirectoryTest : public ::testing::Test {
 protected:
  TemporaryDirectory temp_;
};

// File helpers on host paths (relative ones to the current directory). They
// fail the running test when the file cannot be written or read.
void WriteFile(const std::string& hostPath, std::string_view bytes);
std::string ReadFile(const std::string& hostPath);
bool FileExists(const std::string& hostPath);
void MakeDirectories(const std::string& hostPath);
// Names in a directory, sorted by byte order, without "." and "..".
std::vector<std::string> ListDirectory(const std::string& hostPath = ".");
// Permission bits (say 0600) of a file; -1 when it does not exist.
int FileModeBits(const std::string& hostPath);

// Text with CR LF after each line, as the suite writes its text files.
std::string CrLfLines(const std::vector<std::string>& lines);

// The time the programs see when run with fakeTime.
inline constexpr const char* FixedFakeTime = "@1991-03-05 09:07:44";

// Host path of libfaketime.so.1; empty when it is not installed.
std::string FakeTimeLibrary();

// Skips the running test when libfaketime is not installed.
#define TALVO_REQUIRE_FAKETIME()                                               \
  do {                                                                         \
    if (::talvo::test::FakeTimeLibrary().empty())                           \
      GTEST_SKIP() << "libfaketime is not installed (package faketime)";       \
  } while (0)

struct RunOptions {
  std::vector<std::string> arguments;
  std::string workingDirectory;  // empty: the current directory
  std::map<std::string, std::string> setEnvironment;
  std::vector<std::string> unsetEnvironment;  // "COMSPEC", ...
  std::string input;       // fed to standard input, which is then closed
  int timeoutMs = 20000;   // then the program is killed
  bool fakeTime = false;   // run under libfaketime at fakeTimeValue
  std::string fakeTimeValue = FixedFakeTime;
  // RLIMIT_FSIZE of the program in bytes, with SIGXFSZ ignored, so that a
  // write beyond it fails (EFBIG) as on a full disk; negative: no limit.
  long long fileSizeLimit = -1;
};

struct RunResult {
  bool started = false;   // false: see error
  bool timedOut = false;  // killed after the timeout
  int exitCode = -1;      // 128 + signal when a signal ended it
  std::string out;
  std::string err;
  std::string error;  // why it did not start or was killed
};

// Host path of build/bin/<name>.
std::string BuiltProgram(std::string_view name);

// Runs build/bin/<name> and waits for it (or the timeout), capturing standard
// output and standard error.
RunResult RunBuiltProgram(std::string_view name, const RunOptions& options = {});
// Runs any host program the same way (arguments[0] of the call is program).
RunResult RunHostProgram(const std::string& program, const RunOptions& options);

// For messages of failed expectations.
std::string Describe(const RunResult& result);

}  // namespace talvo::test
