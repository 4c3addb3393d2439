// The harness the end-to-end tests run the programs with.
#include <gtest/gtest.h>

#include <chrono>

#include "tests/support/test_support.h"

namespace talvo {
namespace {

using test::RunHostProgram;
using test::RunOptions;

RunOptions Shell(const std::string& script) {
  RunOptions options;
  options.arguments = {"-c", script};
  return options;
}

TEST(RunHostProgram, FeedsInputAndCapturesBothOutputsAndTheExitCode) {
  test::TemporaryDirectory temp;
  test::MakeDirectories(temp / "area");
  RunOptions options = Shell("cat; pwd >&2; echo \"$KEEP/${COMSPEC-unset}\"; exit 4");
  options.input = std::string(200000, 'k') + "\r\n";  // more than a pipe holds
  options.workingDirectory = temp / "area";
  options.setEnvironment["KEEP"] = "kept";
  options.setEnvironment["COMSPEC"] = "set";
  options.unsetEnvironment = {"COMSPEC"};
  const test::RunResult result = RunHostProgram("/bin/sh", options);
  ASSERT_TRUE(result.started) << test::Describe(result);
  EXPECT_EQ(result.exitCode, 4);
  EXPECT_EQ(result.out, options.input + "kept/set\n") << "set wins over unset";
  EXPECT_EQ(result.err, temp / "area\n");
}

TEST(RunHostProgram, KillsAProgramThatRunsTooLong) {
  RunOptions options = Shell("echo started; exec sleep 30");
  options.timeoutMs = 200;
  const auto start = std::chrono::steady_clock::now();
  const test::RunResult result = RunHostProgram("/bin/sh", options);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  EXPECT_TRUE(result.timedOut);
  EXPECT_EQ(result.exitCode, 128 + 9);
  EXPECT_EQ(result.out, "started\n");
}

TEST(RunHostProgram, ReportsAProgramThatCannotStart) {
  const test::RunResult result = test::RunBuiltProgram("NO_SUCH_PROGRAM");
  EXPECT_FALSE(result.started);
  EXPECT_NE(result.error.find("NO_SUCH_PROGRAM"), std::string::npos) << result.error;
}

// date itself, not through a shell: a program under the clock library that
// starts another leaves the library's shared memory behind in /dev/shm.
TEST(RunHostProgram, RunsUnderAFixedClock) {
  TALVO_REQUIRE_FAKETIME();
  RunOptions options;
  options.arguments = {"+%Y-%m-%d %H:%M:%S"};
  options.fakeTime = true;
  const test::RunResult result = RunHostProgram("/bin/date", options);
  EXPECT_EQ(result.out.substr(0, 16), "1991-03-05 09:07") << test::Describe(result);
}

}  // namespace
}  // namespace talvo
