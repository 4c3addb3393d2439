// TALVOU started as a user starts it: the usage text, and the runs that end
// before any utility.
#include "tests/e2e/talvou_node.h"

namespace talvo {
namespace {

using TalvouStart = TalvouNode;

TEST_F(TalvouStart, UsageTextWithBanner) {
  const test::RunResult run = Talvou({});
  ASSERT_EQ(run.exitCode, 0) << test::Describe(run);
  EXPECT_EQ(run.out,
            std::string(Banner) +
                "These utilities are designed to help you use some of the advanced features\r\n"
                "of the TALVO Veldoran.  Functions marked with\r\n"
                "an asterisk may be used in an unattended mode.\r\n"
                "\r\n"
                "You must use TWO or MORE command line arguments such as:\r\n"
                "\r\n"
                "  TALVOU A [FLS filename]  ..... append to an FLS/FLO file.\r\n"
                "* TALVOU B [n]             ..... sound bell for [n] seconds.\r\n"
                "* TALVOU D [n]             ..... delay for [n] seconds.\r\n"
                "* TALVOU E POLL            ..... delete polls from library.\r\n"
                "* TALVOU F [filename]      ..... show files, wildcards OK.\r\n"
                "* TALVOU G [address]       ..... send poll with file request.\r\n"
                "* TALVOU P [address] [fn]  ..... to create a poll, attach file[s].\r\n"
                "* TALVOU U [filename]      ..... unappend an appended Flash Message.\r\n"
                "* TALVOU - [address]       ..... unsend waiting Flash Message.\r\n"
                "* TALVOU + [address]       ..... resend waiting HLO Message.\r\n"
                "* TALVOU S CHECK           ..... system check - can be piped.\r\n"
                "* TALVOU R [address] [to_name] [textfilename] for ROBOT Utility.\r\n");
  EXPECT_EQ(Talvou({"GO", "12/400"}).out, Banner) << "GO is no command";
}

TEST_F(TalvouStart, MissingConfigurationIsFatal) {
  std::filesystem::remove(Path("KIVRAN.CFG"));
  const test::RunResult run = Talvou({"S", "CHECK"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.out,
            "\r\nTALVOU System Check...\r\n\r\n"
            "\r\n  Unable to open KIVRAN.CFG.\r\n"
            "  There appears to be an error in your KIVRAN.CFG file.\r\n"
            "  Please check this file and try again.\r\n\r\n");
}

TEST_F(TalvouStart, NodeWithoutAreasEndsSilently) {
  test::WriteFile(Path("KIVRAN.CFG"), ScrambleLine("NET 12") + "\r\n");
  const test::RunResult run = Talvou({"P", "12/400"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out, "");
  EXPECT_FALSE(Exists("12400.FLS"));
}

}  // namespace
}  // namespace talvo
