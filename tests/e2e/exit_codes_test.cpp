// Failures that a script, a cron job or a systemd unit must be able to see:
// each ends with exit code 1.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include <sys/stat.h>

#include "tests/support/test_support.h"

namespace talvo {
namespace {

namespace fs = std::filesystem;

struct ExitCase {
  const char* name;
  std::function<void()> prepare;  // spoils the node
  std::string program;
  std::vector<std::string> arguments;
  int exitCode;
  std::string shown;  // a line of the output
};

// A copy of the sample node: drive C: is the temporary directory.
class ExitCodes : public test::TemporaryDirectoryTest {
 protected:
  void MakeNode() {
    fs::copy(std::string(TALVO_SOURCE_DIR) + "/samples/node/KIVRAN", temp_ / "KIVRAN",
             fs::copy_options::recursive);
    test::MakeDirectories(temp_ / "INBOUND");
    chmod((temp_ / "KIVRAN/KIVRAN.RAW").c_str(), 0600);
  }
  test::RunResult Run(const ExitCase& c) {
    test::RunOptions options;
    options.arguments = c.arguments;
    options.workingDirectory = temp_ / "KIVRAN";
    options.setEnvironment = {{"TALVO_DRIVE_C", temp_.path()}};
    options.unsetEnvironment = {"COMSPEC"};
    return test::RunBuiltProgram(c.program, options);
  }
};

TEST_F(ExitCodes, FailuresEndWithOne) {
  const std::string kivran = temp_ / "KIVRAN/";
  auto remove = [kivran](const char* name) { return [kivran, name] { fs::remove(kivran + name); }; };
  auto prepend = [kivran](const char* name, const char* text) {
    return [kivran, name, text] {
      const std::string path = kivran + name;
      test::WriteFile(path, text + test::ReadFile(path));
    };
  };
  const std::vector<ExitCase> cases = {
      {"sound node", [] {}, "TALVOSET", {}, 0, "Done."},
      {"no KIVRAN.RAW", remove("KIVRAN.RAW"), "TALVOSET", {}, 1, "KIVRAN.RAW not located!"},
      {"no TALVO.RAW", remove("TALVO.RAW"), "TALVOSET", {}, 1, "TALVO.RAW not located!"},
      {"no TALVO.OVR", remove("TALVO.OVR"), "TALVOEX", {"R"}, 1,
       "TALVO.OVR not located in this directory.  Halting."},
      {"no TALVO.OVR (archive)", remove("TALVO.OVR"), "TALVOARC", {}, 1,
       "TALVO.OVR not located in this directory.  Halting."},
      {"no TALVO.OVR (remote)", remove("TALVO.OVR"), "TALVORM", {}, 1,
       "TALVO.OVR not located in this directory.  Halting."},
      {"unknown method",
       [kivran] {
         test::WriteFile(kivran + "TALVOPAC.CTL", "INBOUND C:\\INBOUND\r\n12400 Q\r\n");
         test::WriteFile(kivran + "12400.FLO", "C:\\KIVRAN\\12400.FLS\r\n");
       },
       "TALVOPAC", {}, 1, "Unrecognized compress method!"},
      {"check of a sound node", [] {}, "TALVOSET", {"--check"}, 0, "No faults found."},
      {"check of a typo", prepend("KIVRAN.RAW", "NOOD 42\r\n"), "TALVOSET", {"--check"}, 1,
       "KIVRAN.RAW line    1: \"NOOD 42\" matches no keyword; did you mean NODE?"},
  };
  for (const ExitCase& c : cases) {
    SCOPED_TRACE(c.name);
    if (!fs::exists(test::BuiltProgram(c.program))) continue;  // not built yet
    fs::remove_all(temp_ / "KIVRAN");
    MakeNode();
    c.prepare();
    const test::RunResult run = Run(c);
    EXPECT_EQ(run.exitCode, c.exitCode) << test::Describe(run);
    EXPECT_NE(run.out.find(c.shown + "\r\n"), std::string::npos) << run.out;
  }
}

}  // namespace
}  // namespace talvo
