// MARKHOLD and MARKSEND: message files change between waiting and held, flow
// files follow, and mail already on the other side is joined, not lost.
#include <gtest/gtest.h>

#include "route/testing/routing_fixture.h"

namespace talvo::route {
namespace {

using test::CrLfLines;

class HoldReleaseTest : public test::RoutingTest {
 protected:
  // 123 waits with an attachment, 456 waits while older mail is held, 789
  // waits without a flow file; 900 is held.
  void ThreeNodes() {
    WriteFile(Kivran("123.FLS"), CrLfLines({"M123"}));
    WriteFile(Kivran("123.FLO"), CrLfLines({"C:\\KIVRAN\\123.FLS", "c:\\files\\attach.zip"}));
    WriteFile(Kivran("456.FLS"), CrLfLines({"NEW456"}));
    WriteFile(Kivran("456.HLO"), CrLfLines({"OLD456"}));
    WriteFile(Kivran("456.FLO"), CrLfLines({"C:\\KIVRAN\\456.HLO", "C:\\KIVRAN\\456.FLS"}));
    WriteFile(Kivran("789.FLS"), CrLfLines({"M789"}));
    WriteFile(Kivran("900.HLO"), CrLfLines({"M900"}));
    WriteFile(Kivran("900.FLO"), CrLfLines({"C:\\KIVRAN\\900.HLO"}));
  }
};

TEST_F(HoldReleaseTest, MarkHoldAllHoldsEveryNodeAndJoinsHeldMail) {
  ThreeNodes();
  Control({"MARKHOLD ALL"});
  ASSERT_EQ(Run(), 0) << Screen();
  EXPECT_EQ(ReadFile(Kivran("123.HLO")), CrLfLines({"M123"}));
  EXPECT_EQ(ReadFile(Kivran("123.FLO")), CrLfLines({"C:\\FILES\\ATTACH.ZIP", "C:\\KIVRAN\\123.HLO"}));
  EXPECT_EQ(ReadFile(Kivran("456.HLO")), CrLfLines({"OLD456", "[END]", "NEW456"}));
  EXPECT_EQ(ReadFile(Kivran("456.FLO")), CrLfLines({"C:\\KIVRAN\\456.HLO"}));
  EXPECT_EQ(ReadFile(Kivran("789.HLO")), CrLfLines({"M789"}));
  for (const char* name : {"123.FLS", "456.FLS", "789.FLS", "789.FLO"})
    EXPECT_FALSE(FileExists(Kivran(name))) << name;
  EXPECT_EQ(Progress(),
            "\rMarkHold: C:\\KIVRAN\\*.FLS\r\n"
            "        : C:\\KIVRAN\\123.FLS -> C:\\KIVRAN\\123.HLO\r\n"
            "        : C:\\KIVRAN\\456.FLS -> C:\\KIVRAN\\456.HLO\r\n"
            "        : C:\\KIVRAN\\789.FLS -> C:\\KIVRAN\\789.HLO\r\n"
            "Unable to open FLO file: C:\\KIVRAN\\789.FLO\r\n"
            "\rChecking: C:\\KIVRAN\\123.FLO\r"
            "\rChecking: C:\\KIVRAN\\456.FLO\r"
            "\rChecking: C:\\KIVRAN\\900.FLO\r");
}

TEST_F(HoldReleaseTest, MarkSendAllReleasesEveryNodeWithBareNames) {
  ThreeNodes();
  Control({"MARKSEND ALL"});
  ASSERT_EQ(Run(), 0) << Screen();
  // 456 had waiting mail: the held mail joins it after an "[END]" line.
  EXPECT_EQ(ReadFile(Kivran("456.FLS")), CrLfLines({"NEW456", "[END]", "OLD456"}));
  EXPECT_EQ(ReadFile(Kivran("456.FLO")), CrLfLines({"C:\\KIVRAN\\456.FLS"}));
  EXPECT_EQ(ReadFile(Kivran("900.FLS")), CrLfLines({"M900"}));
  EXPECT_EQ(ReadFile(Kivran("900.FLO")), CrLfLines({"C:\\KIVRAN\\900.FLS"}));
  EXPECT_FALSE(FileExists(Kivran("456.HLO")));
  EXPECT_FALSE(FileExists(Kivran("900.HLO")));
  EXPECT_EQ(Progress(),
            "MarkSend: C:\\KIVRAN\\*.HLO\r\n"
            "        : 456.HLO -> 456.FLS\r\n"
            "        : 900.HLO -> 900.FLS\r\n"
            "\rChecking: C:\\KIVRAN\\123.FLO\r"
            "\rChecking: C:\\KIVRAN\\456.FLO\r"
            "\rChecking: C:\\KIVRAN\\900.FLO\r");
}

TEST_F(HoldReleaseTest, OneNodeByNameAndAReleaseWithoutFlowFile) {
  ThreeNodes();
  Control({"markhold 123.fls", "MARKSEND 789 ", "MARKHOLD 789", "MARKSEND 789"});
  ASSERT_EQ(Run(), 0) << Screen();
  EXPECT_TRUE(FileExists(Kivran("123.HLO")));
  EXPECT_TRUE(FileExists(Kivran("456.FLS")));
  EXPECT_EQ(ReadFile(Kivran("789.FLS")), CrLfLines({"M789"}));
  const std::string progress = Progress();
  EXPECT_NE(progress.find("MarkSend: C:\\KIVRAN\\789.HLO\r\n"
                          "        : 789.HLO -> 789.FLS\r\n"
                          "Unable to open FLO file: 789.FLO\r\n"),
            std::string::npos)
      << progress;
}

TEST_F(HoldReleaseTest, AHeldFileThatCannotBeJoinedKeepsTheWaitingMailListed) {
  ThreeNodes();
  faulty_.MakeNotWritable(Kivran("456.HLO"));
  Control({"MARKHOLD 456"});
  ASSERT_EQ(RunFaulty(), 0) << Screen();
  EXPECT_EQ(ReadFile(Kivran("456.FLS")), CrLfLines({"NEW456"}));
  EXPECT_EQ(ReadFile(Kivran("456.HLO")), CrLfLines({"OLD456"}));
  EXPECT_EQ(ReadFile(Kivran("456.FLO")), CrLfLines({"C:\\KIVRAN\\456.HLO", "C:\\KIVRAN\\456.FLS"}));
}

}  // namespace
}  // namespace talvo::route
