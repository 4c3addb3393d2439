// Unappend (U).
#include "core/message_library.h"
#include "utils/talvou_test_support.h"

namespace talvo::utils {
namespace {

using UnappendTest = TalvouTest;

TEST_F(UnappendTest, MessagesUpToTheLastEndLineGoIntoFreeSlots) {
  File("KIVRAN.001", {"taken"});
  const std::string source = Lines({"m1", "[END]", "m2", "x [END] y", "m3"});
  WriteFile("IN.FLS", source);
  EXPECT_EQ(Run({"U", "IN.FLS"}), 0);
  EXPECT_EQ(Read("KIVRAN.002"), Lines({"m1", "[END]"}));
  EXPECT_EQ(Read("KIVRAN.003"), Lines({"m2", "x [END] y"}));
  EXPECT_EQ(Read("TEMP.TXT"), Lines({"m3"}));
  EXPECT_EQ(Read("IN.FLS"), source);
  EXPECT_FALSE(FileExists("KIVRAN.004"));
  EXPECT_EQ(AfterBanner(), "\r\nCreating: KIVRAN.002... \r\nCreating: KIVRAN.003... \r\n");
}

TEST_F(UnappendTest, LinesLongerThanAnyBufferGoInWhole) {
  const std::string longLine(300000, 'q');
  WriteFile("IN.FLS", Lines({"m1", longLine, "[END]" + longLine, "rest"}));
  EXPECT_EQ(Run({"U", "IN.FLS"}), 0);
  EXPECT_TRUE(Read("KIVRAN.001") == Lines({"m1", longLine, "[END]" + longLine}));
  EXPECT_EQ(Read("TEMP.TXT"), Lines({"rest"}));
}

TEST_F(UnappendTest, FullLibraryIsReportedAndNothingChanges) {
  for (int n = 1; n <= 100; ++n) File(SlotName(n), {"x"});
  File("IN.FLS", {"m1", "[END]"});
  EXPECT_EQ(Run({"u", "IN.FLS"}), 0);
  EXPECT_EQ(AfterBanner(), "No positions available in the library.\r\n");
  EXPECT_EQ(Read("KIVRAN.100"), Lines({"x"}));
}

TEST_F(UnappendTest, LibraryFillingUpStopsWithTheMessage) {
  for (int n = 1; n <= 99; ++n) File(SlotName(n), {"x"});
  File("IN.FLS", {"m1", "[END]", "m2", "[END]"});
  EXPECT_EQ(Run({"U", "IN.FLS"}), 0);
  EXPECT_EQ(Read("KIVRAN.100"), Lines({"m1", "[END]"}));
  EXPECT_TRUE(AfterBanner().ends_with(
      "Creating: KIVRAN.100... No positions available in the library.\r\n"));
}

TEST_F(UnappendTest, MissingFileSaysNothing) {
  EXPECT_EQ(Run({"U", "NONE.FLS"}), 0);
  EXPECT_EQ(AfterBanner(), "");
}

}  // namespace
}  // namespace talvo::utils
