// Append (A).
#include "utils/talvou_test_support.h"

namespace talvo::utils {
namespace {

using AppendMessageTest = TalvouTest;

TEST_F(AppendMessageTest, TypedLinesGoBeforeTheTrailerAndIntoTheFlowFile) {
  File("12345.FLS", {"", "Subj: X", "body", "", "--* From: BOB", "--* Date: D", "tag"});
  File("12345.FLO", {"C:\\K\\12345.FLS", "x", "", "C:\\A.TXT"});
  for (const char* typed : {"added line", "", "C:\\B.TXT", "y", ""}) fake.console.PushLine(typed);
  EXPECT_EQ(Run({"A", "12345.FLS"}), 0);
  EXPECT_EQ(Read("12345.FLS"), Lines({"", "Subj: X", "body", "", "added line", "--* From: BOB",
                                      "--* Date: D", "tag"}));
  EXPECT_EQ(Read("12345.FLO"), Lines({"C:\\K\\12345.FLS", "C:\\A.TXT", "C:\\B.TXT"}));
  EXPECT_EQ(
      AfterBanner(),
      "\r\n   \r\n   Subj: X\r\n   body\r\n   \r\n-->added line\r\n-->\r\n"
      "--* From: BOB\r\n--* Date: D\r\ntag\r\n\r\n"
      "   C:\\K\\12345.FLS\r\n   x\r\n   \r\n   C:\\A.TXT\r\n-->C:\\B.TXT\r\n-->y\r\n-->\r\n");
}

TEST_F(AppendMessageTest, EmptyAnswersKeepEverythingButShortFlowLines) {
  const std::string message = Lines({"a", "--* x", "b"});
  WriteFile("7.FLS", message);
  File("7.FLO", {"C:\\K\\7.FLS", "z"});
  fake.console.PushLine("");
  fake.console.PushLine("");
  EXPECT_EQ(Run({"a", "7"}), 0);
  EXPECT_EQ(Read("7.FLS"), message);
  EXPECT_EQ(Read("7.FLO"), Lines({"C:\\K\\7.FLS"}));
}

TEST_F(AppendMessageTest, MessageWithoutTrailerGetsTheLinesAtItsEnd) {
  File("7.FLS", {"a", "b"});
  fake.console.PushLine("c");
  fake.console.PushLine("");
  EXPECT_EQ(Run({"A", "7"}), 0);
  EXPECT_EQ(Read("7.FLS"), Lines({"a", "b", "c"}));
  EXPECT_FALSE(FileExists("7.FLO"));
  EXPECT_EQ(fake.console.PendingKeys(), 0u);
}

TEST_F(AppendMessageTest, MissingMessageFileStillOpensTheFlowFile) {
  File("7.FLO", {"C:\\K\\7.FLS"});
  fake.console.PushLine("C:\\NEW.TXT");
  fake.console.PushLine("");
  EXPECT_EQ(Run({"A", "7"}), 0);
  EXPECT_EQ(Read("7.FLO"), Lines({"C:\\K\\7.FLS", "C:\\NEW.TXT"}));
  EXPECT_FALSE(FileExists("7.FLS"));
}

TEST_F(AppendMessageTest, EndOfInputLeavesTheFileAsItWas) {
  const std::string message = Lines({"a", "--* x"});
  WriteFile("7.FLS", message);
  fake.console.PushLine("half typed");
  EXPECT_EQ(Run({"A", "7"}), 1);
  EXPECT_EQ(Read("7.FLS"), message);
  EXPECT_EQ(ListDirectory(), (std::vector<std::string>{"7.FLS", "KIVRAN.CFG"}));
}

}  // namespace
}  // namespace talvo::utils
