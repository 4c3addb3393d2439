// Robot messages (R).
#include "platform/testing/faulty_file_system.h"
#include "utils/program.h"
#include "utils/talvou_test_support.h"

namespace talvo::utils {
namespace {

using RobotMessageTest = TalvouTest;

std::vector<std::string> Robot(const std::string& recipient, const std::vector<std::string>& body) {
  std::vector<std::string> lines{"",
                                 "FLASH MESSAGE FOR --> " + recipient,
                                 "From: BOB SMITH at 12/345",
                                 "      HARBOUR NODE",
                                 "Date: MAR 05, 1991 at 09:07",
                                 "Subj: TALVO Robot System Message",
                                 ""};
  lines.insert(lines.end(), body.begin(), body.end());
  lines.insert(lines.end(), {"", "--*  TALVO Robot System Message", ""});
  return lines;
}

TEST_F(RobotMessageTest, BodyIsTheTextFileAndTheNameLosesItsUnderscores) {
  const std::string longLine(200, 'x');
  File("NOTE.TXT", {"Dear Jane,", "", longLine});
  EXPECT_EQ(Run({"R", "12/345", "Jane_Doe", "NOTE.TXT"}), 0);
  EXPECT_EQ(Read("12345.FLS"), Lines(Robot("JANE DOE", {"Dear Jane,", "", longLine})));
  EXPECT_EQ(Read("12345.FLO"), Lines({area + "12345.FLS"}));
  EXPECT_EQ(AfterBanner(), "\r\nCreating ROBOT MESSAGE to: 12/345\r\n");
}

TEST_F(RobotMessageTest, MissingTextFileLeavesTheBodyEmpty) {
  EXPECT_EQ(Run({"R", "12/345", "Jane_Doe", "NONE.TXT"}), 0);
  EXPECT_EQ(Read("12345.FLS"), Lines(Robot("JANE DOE", {})));
}

TEST_F(RobotMessageTest, WaitingMailIsNotTouched) {
  File("12345.FLS", {"waiting"});
  EXPECT_EQ(Run({"R", "12/345", "Jane_Doe", "NOTE.TXT"}), 0);
  EXPECT_EQ(AfterBanner(),
            "\r\nCreating ROBOT MESSAGE to: 12/345\r\n\r\nOutbound mail waiting for : " + area +
                "12345.FLS\r\nPoll will NOT be generated.\r\n");
  EXPECT_EQ(Read("12345.FLS"), Lines({"waiting"}));
  EXPECT_FALSE(FileExists("12345.FLO"));
}

TEST_F(RobotMessageTest, AMessageThatCannotBeWrittenWholeLeavesNoMessageFile) {
  File("NOTE.TXT", {"Dear Jane,", "a note too long for the disk"});
  FaultyFileSystem faulty(host.fs);
  faulty.SetByteBudget(Lines({area + "12345.FLS"}).size() + 40);
  Host broken{faulty, fake.console, fake.clock, fake.env, fake.commands};
  EXPECT_EQ(RunProgram([&] { return utils::Run(broken, {"R", "12/345", "Jane_Doe", "NOTE.TXT"}); }),
            0);
  EXPECT_TRUE(AfterBanner().ends_with("  Unable to write that file.\r\n")) << AfterBanner();
  EXPECT_FALSE(FileExists("12345.FLS"));
}

TEST_F(RobotMessageTest, AddressTooLongIsRefused) {
  EXPECT_EQ(Run({"r", "1234/56789"}), 0);
  EXPECT_EQ(AfterBanner(),
            "\r\nCreating ROBOT MESSAGE to: 1234/56789\r\n  Invalid poll address!  \r\n");
}

}  // namespace
}  // namespace talvo::utils
