#include <gtest/gtest.h>

#include "core/scramble.h"
#include "platform/exit.h"
#include "platform/testing/fake_host.h"
#include "platform/testing/faulty_file_system.h"
#include "setup/program.h"
#include "tests/support/node_fixture.h"
#include "tests/support/test_support.h"

namespace talvo::setup {
namespace {

using test::CrLfLines;

class TalvoSetTest : public test::NodeTest {
 protected:
  int Run() { return RunProgram([this] { return setup::Run(host, {}); }); }
  int RunOn(FileSystem& fs) {
    Host other{fs, console, clock, fake.env, fake.commands};
    return RunProgram([&other] { return setup::Run(other, {}); });
  }
  std::vector<std::string> Lines() { return console.TranscriptLines(); }

  FixedClock& clock = fake.clock;
};

TEST_F(TalvoSetTest, ConvertsAllThreeFilesAndReportsFaultyEntries) {
  WriteFile("KIVRAN.RAW", CrLfLines({"! a comment", "SYSTEM Harbour   ", "  !kept", "", "NET 12"}));
  WriteFile("TALVO.RAW", CrLfLines({"; comment", "12345.fls,555;2400 Harbour", "", "!x",
                                    "7100.FLS,555 no speed", ".FLS,1;300", "no entry here"}));
  ASSERT_EQ(Run(), 0);

  EXPECT_EQ(ReadFile("KIVRAN.CFG"),
            CrLfLines({ScrambleLine("SYSTEM Harbour"), ScrambleLine("  !kept"), "",
                       ScrambleLine("NET 12")}));
  EXPECT_EQ(FileModeBits("KIVRAN.CFG"), 0600);
  EXPECT_EQ(ReadFile("KIVRAN.IDX"), CrLfLines({"12345.fls,555;2400 Harbour", "",
                                               "7100.FLS,555 no speed", ".FLS,1;300",
                                               "no entry here"}));
  EXPECT_EQ(ReadFile("TALVO.KEY"), CrLfLines({"12345.FLO", "7100.FLO"}));

  const std::string out = console.Transcript();
  EXPECT_EQ(out.substr(0, 36), "\r\nTALVOSET Configuration Utility\r\n\r\n");
  EXPECT_NE(out.find("Configuring KIVRAN.RAW ...\rConfiguring TALVO.RAW ...\r"
                     "Configuring TALVO.KEY ...\r\r\nChecking KIVRAN.IDX:\r\n\r\n"),
            std::string::npos);
  EXPECT_NE(out.find("Checking:    3\rLine:   3 -> Missing semicolon after telephone number!\r\n"
                     "          -> 7100.FLS,555 NO SPEED\r\n"
                     "Line:   3 -> No baud rate for this entry!\r\n"),
            std::string::npos);
  EXPECT_NE(out.find("Checking:    5\r\r\r\nDone.\r\n\r\n"), std::string::npos);
  EXPECT_EQ(console.RowOf("Done."), console.RowOf("Checking KIVRAN.IDX:") + 7);
}

TEST_F(TalvoSetTest, MissingSourcesStopEarlyAndKeepOldFiles) {
  WriteFile("KIVRAN.CFG", "old cfg");
  WriteFile("KIVRAN.IDX", "old idx");
  EXPECT_EQ(Run(), 1);
  EXPECT_TRUE(console.ShowsText("KIVRAN.RAW not located!"));
  EXPECT_EQ(ReadFile("KIVRAN.CFG"), "old cfg");

  WriteFile("KIVRAN.RAW", "NET 1\r\n");
  console.ClearTranscript();
  EXPECT_EQ(Run(), 1);
  EXPECT_EQ(ReadFile("KIVRAN.CFG"), CrLfLines({ScrambleLine("NET 1")}));
  EXPECT_EQ(ReadFile("KIVRAN.IDX"), "old idx");
  EXPECT_FALSE(FileExists("TALVO.KEY"));
  EXPECT_TRUE(console.Transcript().ends_with("Configuring TALVO.RAW ...\r\nTALVO.RAW not located!\r\n"));
}

TEST_F(TalvoSetTest, NodeListWithoutEntriesGivesEmptyKeyAndDone) {
  WriteFile("KIVRAN.RAW", "");
  WriteFile("TALVO.RAW", "just text\r\n");
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(ReadFile("TALVO.KEY"), "");
  EXPECT_TRUE(console.ShowsText("Done."));
  EXPECT_FALSE(console.ShowsText("Line:"));
}

TEST_F(TalvoSetTest, UnwritableTargetsStopTheRunAndLoseNothing) {
  WriteFile("KIVRAN.RAW", "NET 1\r\n");
  WriteFile("TALVO.RAW", "1.FLS,1;300\r\n");
  WriteFile("KIVRAN.CFG", "old cfg");
  WriteFile("KIVRAN.IDX", "old idx");
  FaultyFileSystem full(nodeFs);
  full.SetByteBudget(0);
  EXPECT_EQ(RunOn(full), 1);
  EXPECT_TRUE(console.ShowsText("Unable to write KIVRAN.CFG!"));
  EXPECT_EQ(ReadFile("KIVRAN.CFG"), "old cfg");
  EXPECT_EQ(ReadFile("KIVRAN.IDX"), "old idx");
  EXPECT_FALSE(FileExists("TALVO.KEY"));

  FaultyFileSystem readOnlyIndex(nodeFs);
  readOnlyIndex.MakeNotWritable("KIVRAN.IDX");
  EXPECT_EQ(RunOn(readOnlyIndex), 1);
  EXPECT_TRUE(console.ShowsText("Unable to write KIVRAN.IDX!"));
  EXPECT_EQ(ReadFile("KIVRAN.IDX"), "old idx");
  EXPECT_FALSE(FileExists("TALVO.KEY"));
}

// The flow-file list is named like the other targets when it cannot be
// written, rather than the run ending with no word after its progress text.
TEST_F(TalvoSetTest, AnUnwritableFlowFileListIsNamed) {
  WriteFile("KIVRAN.RAW", "NET 1\r\n");
  WriteFile("TALVO.RAW", "1.FLS,1;300\r\n");
  WriteFile("TALVO.KEY", "old key");
  FaultyFileSystem readOnlyList(nodeFs);
  readOnlyList.MakeNotWritable("TALVO.KEY");
  EXPECT_EQ(RunOn(readOnlyList), 1);
  EXPECT_TRUE(console.ShowsText("Unable to write TALVO.KEY!  TALVO.KEY is unchanged."));
  EXPECT_EQ(ReadFile("TALVO.KEY"), "old key");
}

TEST_F(TalvoSetTest, NamesRawLinesThatCannotPassUnchanged) {
  WriteFile("KIVRAN.RAW", CrLfLines({"MODEMINIT AT~&F", "SYSTEM \xc4\xc4 Box \xc4\xc4"}));
  WriteFile("TALVO.RAW", "");
  EXPECT_EQ(Run(), 0);
  EXPECT_TRUE(console.ShowsText("KIVRAN.RAW line    2: a character above code 164"));
  EXPECT_FALSE(console.ShowsText("line    1"));
  EXPECT_EQ(UnscrambleLine(ScrambleLine("MODEMINIT AT~&F")), "MODEMINIT AT~&F");
}

}  // namespace
}  // namespace talvo::setup
