// The R mode: a whole library file back into the free slots of the message
// library.

#include "library/retrieval.h"

#include <gtest/gtest.h>

#include "library/library_test_fixture.h"
#include "platform/testing/faulty_file_system.h"

namespace talvo::test {
namespace {

class RetrievalTest : public LibraryUtilityTest {
 protected:
  void SetUp() override { WriteFile("TALVOLIB.CTL", ""); }
  static std::vector<Lines> Messages(int count) {
    std::vector<Lines> messages;
    for (int n = 1; n <= count; ++n) messages.push_back(SampleMessage("Mary", "NUMBER " + std::to_string(n)));
    return messages;
  }
};

TEST_F(RetrievalTest, FillsTheFreeSlotsAndLeavesTheRestInTheLibraryFile) {
  for (int slot = 1; slot <= 95; ++slot)
    if (slot != 2) WriteFile(SlotName(slot), "taken\r\n");
  WriteFile("NEWS.LIB", LibraryBytes(Messages(8)));
  ASSERT_EQ(Run({"r", "news"}), 0);

  const std::vector<Lines> messages = Messages(8);
  EXPECT_EQ(ReadFile(SlotName(2)), CrLfLines(messages[0]));
  for (int slot = 96; slot <= 100; ++slot)
    EXPECT_EQ(ReadFile(SlotName(slot)), CrLfLines(messages[static_cast<std::size_t>(slot - 95)]))
        << slot;
  EXPECT_EQ(ReadFile(SlotName(1)), "taken\r\n");
  EXPECT_EQ(ReadFile("NEWS.LIB"), LibraryBytes(messages));  // never changed
  EXPECT_NE(console.Transcript().find("Using: KIVRAN.002\rUsing: KIVRAN.096\r"), std::string::npos);
}

TEST_F(RetrievalTest, CopiesLinesUpToTheirLengthLimitAndTheLastMessageWithoutTerminator) {
  const std::string longLine(150, 'x');
  WriteFile("ODD.TXT", "first\r\n" + longLine + "\r\nform\ffeed\r\n[END]\f\r\nlast\r\nline");
  ASSERT_EQ(Run({"R", "odd.txt"}), 0);
  EXPECT_EQ(ReadFile(SlotName(1)), CrLfLines({"first", longLine.substr(0, 128), "form\ffeed"}));
  EXPECT_EQ(ReadFile(SlotName(2)), CrLfLines({"last", "line"}));
  EXPECT_FALSE(FileExists(SlotName(3)));
}

TEST_F(RetrievalTest, ALibraryOfThousandsOfMessagesFillsTheHundredSlots) {
  const std::vector<Lines> messages = Messages(3000);
  WriteFile("BIG.LIB", LibraryBytes(messages));
  ASSERT_EQ(Run({"R", "BIG"}), 0);
  EXPECT_EQ(ReadFile(SlotName(1)), CrLfLines(messages[0]));
  EXPECT_EQ(ReadFile(SlotName(100)), CrLfLines(messages[99]));
  EXPECT_EQ(ListDirectory().size(), 102u);
}

TEST_F(RetrievalTest, AFullMessageLibraryTakesNothing) {
  for (int slot = 1; slot <= 100; ++slot) WriteFile(SlotName(slot), "taken\r\n");
  WriteFile("NEWS.LIB", LibraryBytes(Messages(2)));
  ASSERT_EQ(Run({"R", "NEWS"}), 0);
  for (int slot = 1; slot <= 100; ++slot) EXPECT_EQ(ReadFile(SlotName(slot)), "taken\r\n");
}

TEST_F(RetrievalTest, ALibraryFileThatCannotBeOpenedEndsTheRun) {
  EXPECT_EQ(Run({"R", "missing"}), 1);
  EXPECT_NE(console.Transcript().find("Unable to open: MISSING.LIB\r\n"), std::string::npos);
}

TEST_F(RetrievalTest, ASlotThatCannotBeWrittenEndsTheRunAndKeepsWhatWasWritten) {
  WriteFile("NEWS.LIB", LibraryBytes(Messages(3)));
  FaultyFileSystem disk(nodeFs);
  disk.MakeNotWritable(SlotName(2));
  EXPECT_EQ(RunOn(disk, {"R", "NEWS"}), 1);
  EXPECT_NE(console.Transcript().find("Using: KIVRAN.002\rDisk write error!\r\n"),
            std::string::npos);
  EXPECT_EQ(ReadFile(SlotName(1)), CrLfLines(Messages(1)[0]));
  EXPECT_EQ(ListDirectory(),
            (std::vector<std::string>{SlotName(1), "NEWS.LIB", "TALVOLIB.CTL"}));

  // A disk that fills up mid-message leaves no half message in a slot.
  ClearKivranArea();
  WriteFile("TALVOLIB.CTL", "");
  WriteFile("NEWS.LIB", LibraryBytes(Messages(1)));
  FaultyFileSystem full(nodeFs);
  full.SetByteBudget(20);
  EXPECT_EQ(RunOn(full, {"R", "NEWS"}), 1);
  EXPECT_EQ(ListDirectory(), (std::vector<std::string>{"NEWS.LIB", "TALVOLIB.CTL"}));
}

}  // namespace
}  // namespace talvo::test
