// The message library against slot files in a temporary Kivran area.
#include "core/message_library.h"

#include <gtest/gtest.h>

#include "platform/testing/fake_host.h"
#include "platform/testing/faulty_file_system.h"
#include "tests/support/node_fixture.h"
#include "tests/support/test_support.h"

namespace talvo {
namespace {

using test::CrLfLines;

class MessageLibraryTest : public test::NodeTest {
 protected:
  void Slot(int n, const std::vector<std::string>& lines) {
    WriteFile(SlotName(n), CrLfLines(lines));
  }
  std::string Screen() const { return fake.console.Transcript(); }

};

TEST_F(MessageLibraryTest, SlotNamesHaveThreeDigits) {
  EXPECT_EQ(SlotName(1), "KIVRAN.001");
  EXPECT_EQ(SlotName(42), "KIVRAN.042");
  EXPECT_EQ(SlotName(100), "KIVRAN.100");
}

TEST_F(MessageLibraryTest, FreeSlotIsTheLowestGapUpToOneHundred) {
  EXPECT_EQ(FindFreeSlot(host), 1);
  Slot(1, {"a"});
  Slot(3, {"c"});
  EXPECT_EQ(FindFreeSlot(host), 2);
  for (int n = 1; n <= 99; ++n) Slot(n, {"x"});
  EXPECT_EQ(FindFreeSlot(host), 100);
  Slot(100, {"x"});
  EXPECT_EQ(FindFreeSlot(host), std::nullopt);
  EXPECT_EQ(CountLibraryMessages(host), 99) << "slot 100 is not counted";
}

TEST_F(MessageLibraryTest, CopyCarriesLongLinesWholeBeforeTheSourceGoes) {
  const std::string longLine(200000, 'z');
  WriteFile("12345.FLS", CrLfLines({"FLASH MESSAGE FOR --> A", longLine, "[LIB]" + longLine, "[END]"}));
  const LibraryCopyResult result = CopyToLibrary(host, "12345.FLS", false);
  EXPECT_EQ(result.MessagesCopied, 1);
  EXPECT_EQ(ReadFile("KIVRAN.001"), CrLfLines({"FLASH MESSAGE FOR --> A", longLine, "[APP]"}));
  EXPECT_FALSE(FileExists("12345.FLS"));
}

TEST_F(MessageLibraryTest, CopySplitsAtEndLinesAndMarksEachSlot) {
  Slot(1, {"old"});
  WriteFile("12345.FLS", CrLfLines({"FLASH MESSAGE FOR --> A", "[LIB] private", "one", "[END]",
                                    "FLASH MESSAGE FOR --> B", "two", "[END]", ""}));
  const LibraryCopyResult result = CopyToLibrary(host, "12345.FLS", false);
  EXPECT_EQ(result.MessagesCopied, 3);
  EXPECT_EQ(ReadFile("KIVRAN.002"), CrLfLines({"FLASH MESSAGE FOR --> A", "one", "[APP]"}));
  EXPECT_EQ(ReadFile("KIVRAN.003"), CrLfLines({"FLASH MESSAGE FOR --> B", "two", "[APP]"}));
  // The empty line after the last "[END]" makes one more message.
  EXPECT_EQ(ReadFile("KIVRAN.004"), CrLfLines({"", "[APP]"}));
  EXPECT_FALSE(FileExists("12345.FLS"));
  EXPECT_EQ(Screen(),
            "\r\n Creating: KIVRAN.002... \r\n Creating: KIVRAN.003... "
            "\r\n Creating: KIVRAN.004... ");
}

TEST_F(MessageLibraryTest, CopyOfOneMessageWithoutEndLineKeepsTheSourceWhenAsked) {
  WriteFile("FLASH.TXT", CrLfLines({"To  : X", "body"}));
  CopyToLibrary(host, "FLASH.TXT", true);
  EXPECT_EQ(ReadFile("KIVRAN.001"), CrLfLines({"To  : X", "body", "[APP]"}));
  EXPECT_TRUE(FileExists("FLASH.TXT"));
}

TEST_F(MessageLibraryTest, FullLibraryCopiesNothingAndKeepsTheSource) {
  for (int n = 1; n <= 100; ++n) Slot(n, {"x"});
  WriteFile("IN.FLS", CrLfLines({"m"}));
  const LibraryCopyResult result = CopyToLibrary(host, "IN.FLS", false);
  EXPECT_TRUE(result.LibraryFull);
  EXPECT_EQ(result.MessagesCopied, 0);
  EXPECT_EQ(ReadFile("IN.FLS"), CrLfLines({"m"}));
  EXPECT_EQ(Screen(), " No positions available in the library.\r\n");
}

TEST_F(MessageLibraryTest, LibraryFillingUpDuringACopyKeepsTheWholeSource) {
  for (int n = 1; n <= 98; ++n) Slot(n, {"x"});
  const std::string source = CrLfLines({"a", "[END]", "b", "[END]", "c"});
  WriteFile("IN.FLS", source);
  const LibraryCopyResult result = CopyToLibrary(host, "IN.FLS", false);
  EXPECT_TRUE(result.LibraryFull);
  EXPECT_EQ(ReadFile("KIVRAN.099"), CrLfLines({"a", "[APP]"}));
  EXPECT_EQ(ReadFile("KIVRAN.100"), CrLfLines({"b", "[APP]"}));
  EXPECT_EQ(ReadFile("IN.FLS"), source);
}

TEST_F(MessageLibraryTest, SlotThatCannotBeWrittenKeepsTheSource) {
  FaultyFileSystem faulty(host.fs);
  Host broken{faulty, fake.console, fake.clock, fake.env, fake.commands};
  faulty.SetCommitsFail(true);
  WriteFile("IN.FLS", CrLfLines({"a"}));
  EXPECT_EQ(CopyToLibrary(broken, "IN.FLS", false).MessagesCopied, 0);
  EXPECT_TRUE(FileExists("IN.FLS"));
  EXPECT_FALSE(FileExists("KIVRAN.001"));
}

TEST_F(MessageLibraryTest, CompactionClosesGapsInOrderAndLeavesSlotOneHundred) {
  Slot(2, {"two", "[LIB] gone"});
  Slot(5, {"five"});
  Slot(7, {"seven"});
  Slot(100, {"hundred"});
  EXPECT_TRUE(CompactLibrary(host));
  EXPECT_EQ(ReadFile("KIVRAN.001"), CrLfLines({"two"}));
  EXPECT_EQ(ReadFile("KIVRAN.002"), CrLfLines({"five"}));
  EXPECT_EQ(ReadFile("KIVRAN.003"), CrLfLines({"seven"}));
  EXPECT_EQ(ReadFile("KIVRAN.100"), CrLfLines({"hundred"}));
  EXPECT_EQ(ListDirectory(),
            (std::vector<std::string>{"KIVRAN.001", "KIVRAN.002", "KIVRAN.003", "KIVRAN.100"}));
  EXPECT_EQ(Screen(),
            "\r\n Moving: KIVRAN.002 to KIVRAN.001\r\n Moving: KIVRAN.005 to KIVRAN.002\r\n"
            " Moving: KIVRAN.007 to KIVRAN.003\r\n\r\n");
}

TEST_F(MessageLibraryTest, FailedMoveLosesNoMessage) {
  FaultyFileSystem faulty(host.fs);
  Host broken{faulty, fake.console, fake.clock, fake.env, fake.commands};
  Slot(3, {"three"});
  faulty.SetCommitsFail(true);
  EXPECT_FALSE(CompactLibrary(broken));
  EXPECT_EQ(ReadFile("KIVRAN.003"), CrLfLines({"three"}));
}

TEST_F(MessageLibraryTest, TableOfContentsListsHeadersOfSlotsOneTo99) {
  Slot(2, {"FLASH MESSAGE FOR --> A", "From: BOB at 1/2", "      HARBOUR",
           "Date: Mar 05, 1991 at 09:07", "Subj: HELLO", "   ", "body", "", "--* From: BOB",
           "--* Date: x", "--* Subj: HELLO"});
  Slot(4, {"FLASH MESSAGE FOR --> B  [READ] ", "From: ANN at 1/3", "Subj: READ ONE"});
  Slot(100, {"From: NOBODY"});
  ASSERT_TRUE(WriteToc(host));
  EXPECT_EQ(ReadFile("KIVRAN.TOC"),
            CrLfLines({"", "Msg#:  1", "From: BOB at 1/2", "Date: Mar 05, 1991 at 09:07",
                       "Subj: HELLO", "", "Msg#:  2*", "From: ANN at 1/3", "Subj: READ ONE", ""}));
  EXPECT_NE(Screen().find("Writing TOC..........\r\n"), std::string::npos) << Screen();
}

TEST_F(MessageLibraryTest, TableOfContentsThatCannotBeWrittenIsReported) {
  FaultyFileSystem faulty(host.fs);
  Host broken{faulty, fake.console, fake.clock, fake.env, fake.commands};
  faulty.MakeNotWritable("KIVRAN.TOC");
  EXPECT_FALSE(WriteToc(broken));
}

TEST_F(MessageLibraryTest, LastReadIsOneNumber) {
  EXPECT_EQ(ReadLastRead(host), std::nullopt);
  WriteLastRead(host, 7);
  EXPECT_EQ(ReadFile("LASTREAD.TVO"), "7\r\n");
  EXPECT_EQ(ReadLastRead(host), 7);
}

}  // namespace
}  // namespace talvo
