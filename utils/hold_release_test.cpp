// Unsend ("-") and resend ("+").
#include "utils/talvou_test_support.h"

namespace talvo::utils {
namespace {

class HoldReleaseTest : public TalvouTest {
 protected:
  void Waiting(const std::string& base, const std::vector<std::string>& message) {
    File(base + ".FLS", message);
    File(base + ".FLO", {area + base + ".FLS", "c:\\files\\a.txt"});
  }
};

TEST_F(HoldReleaseTest, HoldRenamesTheMessageAndPutsItsPathLast) {
  Waiting("12345", {"message one"});
  EXPECT_EQ(Run({"-", "12/345"}), 0);
  EXPECT_FALSE(FileExists("12345.FLS"));
  EXPECT_EQ(Read("12345.HLO"), Lines({"message one"}));
  EXPECT_EQ(Read("12345.FLO"), Lines({"C:\\FILES\\A.TXT", area + "12345.HLO"}));
  EXPECT_EQ(AfterBanner(), "Located  : 12345\r\nUnsending: 12345.FLS -> 12345.HLO\r\n");
}

TEST_F(HoldReleaseTest, HoldAndReleaseWithNewMailInBetweenLoseNoMessage) {
  Waiting("12345", {"old one"});
  ASSERT_EQ(Run({"-", "12/345"}), 0);
  // Written while the old mail is held: a second hold joins it to the held file.
  Waiting("12345", {"new one"});
  ASSERT_EQ(Run({"-", "12.345", "Q"}), 0);
  EXPECT_EQ(Read("12345.HLO"), Lines({"old one", "[END]", "new one"}));
  // And a third message, waiting when the held mail is released.
  Waiting("12345", {"third"});
  fake.console.ClearTranscript();
  ASSERT_EQ(Run({"+", "12/345"}), 0);
  EXPECT_EQ(AfterBanner(), "Resending: 12345.HLO -> 12345.FLS\r\n");
  EXPECT_FALSE(FileExists("12345.HLO"));
  EXPECT_EQ(Read("12345.FLS"), Lines({"third", "[END]", "old one", "[END]", "new one"}));
  EXPECT_EQ(Read("12345.FLO"), Lines({area + "12345.FLS", "C:\\FILES\\A.TXT", area + "12345.FLS"}));
}

TEST_F(HoldReleaseTest, AllMovesEveryNode) {
  Waiting("12345", {"a"});
  Waiting("7", {"b"});
  File("9.HLO", {"held before"});
  ASSERT_EQ(Run({"-", "ALL"}), 0);
  EXPECT_EQ(ListDirectory(), (std::vector<std::string>{"12345.FLO", "12345.HLO", "7.FLO",
                                                             "7.HLO", "9.HLO", "KIVRAN.CFG"}));
  fake.console.ClearTranscript();
  ASSERT_EQ(Run({"+", "all"}), 0);
  EXPECT_EQ(Read("7.FLS"), Lines({"b"}));
  EXPECT_EQ(Read("7.FLO"), Lines({"C:\\FILES\\A.TXT", area + "7.FLS"}));
  EXPECT_EQ(Read("9.FLS"), Lines({"held before"}));
  EXPECT_EQ(AfterBanner(),
            "Resending: 12345.HLO -> 12345.FLS\r\nResending: 7.HLO -> 7.FLS\r\n"
            "Resending: 9.HLO -> 9.FLS\r\nUnable to open FLO file: 9.FLO\r\n");
}

TEST_F(HoldReleaseTest, AllMovesNodesOfSeveralBatchesEachListedOnce) {
  // More nodes than one batch takes, one of them with held mail to join.
  const int nodes = 70;
  for (int n = 1; n <= nodes; ++n) Waiting(std::to_string(n), {"m" + std::to_string(n)});
  File("70.HLO", {"held before"});
  ASSERT_EQ(Run({"-", "ALL", "Q"}), 0);
  for (int n = 1; n <= nodes; ++n) {
    const std::string base = std::to_string(n);
    EXPECT_FALSE(FileExists(base + ".FLS")) << base;
    EXPECT_EQ(Read(base + ".FLO"), Lines({"C:\\FILES\\A.TXT", area + base + ".HLO"})) << base;
  }
  EXPECT_EQ(Read("69.HLO"), Lines({"m69"}));
  EXPECT_EQ(Read("70.HLO"), Lines({"held before", "[END]", "m70"}));
}

TEST_F(HoldReleaseTest, AllFinishesAMoveBrokenOffBeforeTheOldLineWent) {
  // Moved to the held file, its flow file still listing the waiting one.
  File("3.HLO", {"m"});
  File("3.FLO", {area + "3.FLS", "c:\\files\\a.txt", area + "3.HLO"});
  // Held and listed as it should be; its flow file sends a file whose name
  // ends like the waiting one's.
  File("4.HLO", {"n"});
  File("4.FLO", {"c:\\files\\14.fls", area + "4.HLO"});
  ASSERT_EQ(Run({"-", "3", "Q"}), 0);
  EXPECT_EQ(Read("3.FLO"), Lines({area + "3.FLS", "c:\\files\\a.txt", area + "3.HLO"}));
  ASSERT_EQ(Run({"-", "ALL", "Q"}), 0);
  EXPECT_EQ(Read("3.FLO"), Lines({"C:\\FILES\\A.TXT", area + "3.HLO"}));
  EXPECT_EQ(Read("4.FLO"), Lines({"c:\\files\\14.fls", area + "4.HLO"}));
  EXPECT_EQ(Read("3.HLO"), Lines({"m"}));
}

TEST_F(HoldReleaseTest, NothingToMoveNamesTheAddressAsTyped) {
  for (const char* address : {"99/99", "...", "123456789"}) {
    fake.console.ClearTranscript();
    EXPECT_EQ(Run({"+", address}), 0);
    EXPECT_EQ(AfterBanner(), std::string("Address \"") + address + "\" checked.\r\n");
  }
  fake.console.ClearTranscript();
  EXPECT_EQ(Run({"-", "99/99", "QUIET"}), 0);
  EXPECT_EQ(Out(), "");
}

TEST_F(HoldReleaseTest, QuietHoldSaysNothingEvenWithoutFlowFile) {
  File("5.FLS", {"m"});
  EXPECT_EQ(Run({"-", "5", "X"}), 0);
  EXPECT_EQ(Out(), "");
  EXPECT_EQ(Read("5.HLO"), Lines({"m"}));
  EXPECT_FALSE(FileExists("5.FLO"));
}

}  // namespace
}  // namespace talvo::utils
