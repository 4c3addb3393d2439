// TALVOU's start and its choice of utility.
#include "utils/talvou_test_support.h"

namespace talvo::utils {
namespace {

using DispatcherTest = TalvouTest;

const char* const UsageStart =
    "These utilities are designed to help you use some of the advanced features\r\n";

TEST_F(DispatcherTest, BannerThenUsageForFewerThanTwoArguments) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{}, std::vector<std::string>{"P"}, std::vector<std::string>{"x"}}) {
    fake.console.ClearTranscript();
    EXPECT_EQ(Run(args), 0);
    EXPECT_TRUE(Out().starts_with(
        "                  TALVO Veldoran \r\n                                System Utilities\r\n"
        "                                 Version   1.40\r\n\r\n"));
    EXPECT_EQ(AfterBanner().find(UsageStart), 0u);
    EXPECT_NE(Out().find("\r\n\r\nYou must use TWO or MORE command line arguments such as:\r\n\r\n"
                         "  TALVOU A [FLS filename]  ..... append to an FLS/FLO file.\r\n"),
              std::string::npos);
    EXPECT_NE(Out().find("* TALVOU R [address] [to_name] [textfilename] for ROBOT Utility.\r\n"),
              std::string::npos);
  }
  EXPECT_EQ(fake.console.Shape(), CursorShape::Underline);
}

TEST_F(DispatcherTest, CostSummaryNeedsNoSecondArgument) {
  File("TALVO.LOG", {"Mar 5 09:07:44 call"});
  EXPECT_EQ(Run({"m"}), 0);
  EXPECT_EQ(AfterBanner().find("Mail Cost Summary\r\n"), 0u);
}

TEST_F(DispatcherTest, FirstArgumentIsComparedWholeAndRobotNeedsItsArguments) {
  EXPECT_EQ(Run({"GO", "12/345"}), 0);
  EXPECT_EQ(AfterBanner(), "");
  // Upper-case R with two arguments does nothing; lower-case r writes a
  // message with an empty recipient.
  EXPECT_EQ(Run({"R", "12/345"}), 0);
  EXPECT_FALSE(FileExists("12345.FLS"));
  EXPECT_EQ(Run({"r", "12/345"}), 0);
  EXPECT_NE(Read("12345.FLS").find("\r\nFLASH MESSAGE FOR --> \r\n"), std::string::npos);
}

TEST_F(DispatcherTest, SystemCheckAnnouncesItselfBeforeTheBanner) {
  EXPECT_EQ(Run({"s", "CHECK"}), 0);
  EXPECT_EQ(Out().substr(0, 28), "\r\nTALVOU System Check...\r\n\r\n");
  EXPECT_EQ(
      AfterBanner().find("\r\n---------- System Check:\r\n---------- Checking Basic Files: \r\n"),
      0u);
}

TEST_F(DispatcherTest, ThirdArgumentOfHoldOrReleaseMakesTheRunQuiet) {
  fake.console.Write("kept on screen");
  EXPECT_EQ(Run({"-", "12/345", "QUIET"}), 0);
  EXPECT_EQ(Out(), "kept on screen");
  EXPECT_TRUE(fake.console.ShowsText("kept on screen")) << "the screen is not cleared";
  EXPECT_EQ(Run({"-", "12/345"}), 0);
  EXPECT_FALSE(fake.console.ShowsText("kept on screen"));
}

TEST_F(DispatcherTest, NoAreaConfiguredEndsWithoutOutput) {
  WriteConfig({"NET 12", "NODE 345"});
  EXPECT_EQ(Run({"P", "12/345"}), 0);
  EXPECT_EQ(Out(), "");
  EXPECT_FALSE(FileExists("12345.FLO"));
}

TEST_F(DispatcherTest, InboundAreaStandsInForAMissingKivranArea) {
  WriteConfig({"INBOUND " + area.substr(0, area.size() - 1), "NET 12", "NODE 345"});
  EXPECT_EQ(Run({"P", "1/2"}), 0);
  EXPECT_EQ(Read("12.FLO"), Lines({area + "12.FLS"}));
}

TEST_F(DispatcherTest, MissingConfigurationEndsWithExitCodeOne) {
  RemoveFile("KIVRAN.CFG");
  EXPECT_EQ(Run({"P", "12/345"}), 1);
  EXPECT_NE(Out().find("  Unable to open KIVRAN.CFG.\r\n"), std::string::npos);
}

}  // namespace
}  // namespace talvo::utils
