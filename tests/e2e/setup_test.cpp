// TALVOSET run as a user runs it, on a copy of the sample node.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/scramble.h"
#include "tests/support/test_support.h"

namespace talvo {
namespace {

using test::ReadFile;
using test::RunBuiltProgram;

class TalvoSetRun : public test::TemporaryDirectoryTest {
 protected:
  void CopySampleNode() {
    std::filesystem::copy(std::string(TALVO_SOURCE_DIR) + "/samples/node/KIVRAN", temp_.path(),
                          std::filesystem::copy_options::recursive);
  }
  // TALVOSET run in the fixture's directory.
  test::RunResult Run() const {
    test::RunOptions options;
    options.workingDirectory = temp_.path();
    return RunBuiltProgram("TALVOSET", options);
  }
};

TEST_F(TalvoSetRun, PreparesTheSampleNodeWithRedirectedOutput) {
  CopySampleNode();
  const test::RunResult run = Run();
  ASSERT_EQ(run.exitCode, 0) << test::Describe(run);
  EXPECT_EQ(run.out,
            "\r\nTALVOSET Configuration Utility\r\n\r\n"
            "Configuring KIVRAN.RAW ...\rConfiguring TALVO.RAW ...\rConfiguring TALVO.KEY ...\r"
            "\r\nChecking KIVRAN.IDX:\r\n\r\n"
            "Checking:    1\rChecking:    2\rChecking:    3\rChecking:    4\r\r"
            "\r\nDone.\r\n\r\n");
  EXPECT_EQ(ReadFile(temp_ / "TALVO.KEY"), "12345.FLO\r\n12400.FLO\r\n12401.FLO\r\n7100.FLO\r\n");
  EXPECT_EQ(test::FileModeBits(temp_ / "KIVRAN.CFG"), 0600);

  // Every line of KIVRAN.CFG reads back as the KIVRAN.RAW line without its
  // trailing blanks; comment lines are gone.
  const std::string cfg = ReadFile(temp_ / "KIVRAN.CFG");
  EXPECT_EQ(cfg.find("!"), std::string::npos);
  EXPECT_NE(UnscrambleLine(cfg).find("FLASHAREA C:\\KIVRAN\\\r\n"), std::string::npos);
  EXPECT_EQ(ReadFile(temp_ / "KIVRAN.IDX").substr(0, 27), "12345.FLS,1-555-0100;2400 H");
}

TEST_F(TalvoSetRun, ReportsFaultyEntriesAndMissingSources) {
  test::RunResult run = Run();
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.out.find("KIVRAN.RAW not located!\r\n"), std::string::npos);
  EXPECT_FALSE(test::FileExists(temp_ / "KIVRAN.CFG"));

  test::WriteFile(temp_ / "KIVRAN.RAW", "NET 1\r\n");
  test::WriteFile(temp_ / "TALVO.RAW", "1.FLS 555;2400\r\n");
  run = Run();
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_NE(run.out.find("Checking:    1\rLine:   1 -> Missing comma after FLS declaration!\r\n"
                         "          -> 1.FLS 555;2400\r\n"),
            std::string::npos)
      << run.out;
}

}  // namespace
}  // namespace talvo
