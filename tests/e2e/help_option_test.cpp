// Every program answers --help, -h and --version anywhere, touching no file.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/test_support.h"

namespace talvo {
namespace {

const char* const kPrograms[] = {"TALVOSET", "TALVOEVT", "TALVOMDM", "TALVOU",   "TALVORTE",
                                 "TALVOCON", "TALVOEX",  "TALVOPAC", "TALVOLIB", "TALVORM",
                                 "TALVOARC", "TALVOEDT"};

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

class InformationOptions : public test::TemporaryDirectoryTest {};

TEST_F(InformationOptions, EveryProgramAnswersOutsideANodeWithoutTouchingFiles) {
  int programsRun = 0;
  for (const std::string program : kPrograms) {
    if (!std::filesystem::exists(test::BuiltProgram(program))) continue;  // not built yet
    ++programsRun;
    for (const std::string option : {"--help", "-h", "--version"}) {
      SCOPED_TRACE(program + " " + option);
      test::RunOptions options;
      options.arguments = {option};
      options.workingDirectory = temp_.path();
      options.unsetEnvironment = {"COMSPEC", "TALVO_DRIVE_C"};
      options.timeoutMs = 5000;
      const test::RunResult run = test::RunBuiltProgram(program, options);
      EXPECT_EQ(run.exitCode, 0) << test::Describe(run);
      EXPECT_EQ(run.err, "");
      if (option == "--version") {
        EXPECT_EQ(run.out, program + " 1.40 (TALVO V.E.L.D.O. utility suite)\n");
      } else {
        EXPECT_EQ(run.out.rfind("Usage: " + program, 0), 0u) << run.out;
        EXPECT_NE(run.out.find("Exit codes:"), std::string::npos) << run.out;
        EXPECT_NE(run.out.find("man " + Lower(program)), std::string::npos) << run.out;
        EXPECT_EQ(run.out.find('\r'), std::string::npos);
      }
      EXPECT_EQ(test::ListDirectory(temp_.path()), std::vector<std::string>{});
    }
  }
  EXPECT_GE(programsRun, 9);
}

}  // namespace
}  // namespace talvo
