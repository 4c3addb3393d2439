// Holding and releasing outbound mail with the built TALVOU, as events of the
// schedule do: no message and no flow line may be lost on the way.
#include "tests/e2e/talvou_node.h"

namespace talvo {
namespace {

using TalvouHold = TalvouNode;

TEST_F(TalvouHold, RoundTripWithNewMailWhileHeldLosesNothing) {
  Write("7100.FLS", {"FLASH MESSAGE FOR --> TOM", "first message"});
  Write("7100.FLO", {"C:\\KIVRAN\\7100.FLS", "c:\\kivran\\news.txt"});
  Write("NEWS.TXT", {"news"});

  test::RunResult run = Talvou({"-", "71/00"});
  ASSERT_EQ(run.exitCode, 0) << test::Describe(run);
  EXPECT_EQ(run.out,
            std::string(Banner) + "Located  : 7100\r\nUnsending: 7100.FLS -> 7100.HLO\r\n");
  EXPECT_FALSE(Exists("7100.FLS"));
  EXPECT_EQ(Read("7100.FLO"), Lines({"C:\\KIVRAN\\NEWS.TXT", "C:\\KIVRAN\\7100.HLO"}));

  // A second message arrives for the node while its mail is held, and is held too.
  Write("7100.FLS", {"FLASH MESSAGE FOR --> TOM", "second message"});
  run = Talvou({"-", "7100", "QUIET"});
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(Read("7100.HLO"), Lines({"FLASH MESSAGE FOR --> TOM", "first message", "[END]",
                                     "FLASH MESSAGE FOR --> TOM", "second message"}));

  // A third is written while held, and the held mail is released onto it.
  Write("7100.FLS", {"FLASH MESSAGE FOR --> TOM", "third message"});
  run = Talvou({"+", "71/00"});
  EXPECT_EQ(run.out, std::string(Banner) + "Resending: 7100.HLO -> 7100.FLS\r\n");
  EXPECT_FALSE(Exists("7100.HLO"));
  EXPECT_EQ(Read("7100.FLS"), Lines({"FLASH MESSAGE FOR --> TOM", "third message", "[END]",
                                     "FLASH MESSAGE FOR --> TOM", "first message", "[END]",
                                     "FLASH MESSAGE FOR --> TOM", "second message"}));
  EXPECT_EQ(Read("7100.FLO"), Lines({"C:\\KIVRAN\\NEWS.TXT", "C:\\KIVRAN\\7100.FLS"}));
}

TEST_F(TalvouHold, AllHoldsAndReleasesEveryNode) {
  Write("12400.FLS", {"a"});
  Write("12400.FLO", {"C:\\KIVRAN\\12400.FLS"});
  Write("12401.FLS", {"b"});
  test::RunResult run = Talvou({"-", "ALL", "X"});
  EXPECT_EQ(run.out, "");
  EXPECT_TRUE(Exists("12400.HLO"));
  EXPECT_TRUE(Exists("12401.HLO"));
  EXPECT_EQ(Read("12400.FLO"), Lines({"C:\\KIVRAN\\12400.HLO"}));

  run = Talvou({"+", "all"});
  EXPECT_EQ(run.out, std::string(Banner) +
                         "Resending: 12400.HLO -> 12400.FLS\r\n"
                         "Resending: 12401.HLO -> 12401.FLS\r\n"
                         "Unable to open FLO file: 12401.FLO\r\n");
  EXPECT_EQ(Read("12400.FLS"), Lines({"a"}));
  EXPECT_EQ(Read("12401.FLS"), Lines({"b"}));
  EXPECT_EQ(Read("12400.FLO"), Lines({"C:\\KIVRAN\\12400.FLS"}));

  run = Talvou({"+", "99/99"});
  EXPECT_EQ(run.out, std::string(Banner) + "Address \"99/99\" checked.\r\n");
}

}  // namespace
}  // namespace talvo
