#include "events/event_file.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/host.h"
#include "platform/testing/faulty_file_system.h"
#include "tests/support/node_fixture.h"
#include "tests/support/test_support.h"

namespace talvo::events {
namespace {

using test::CrLfLines;

class EventFileTest : public test::NodeTest {
 protected:
  EventFileContents Load(const std::string& bytes) {
    WriteFile("TALVO.EVT", bytes);
    EventFileContents contents;
    EXPECT_TRUE(LoadEventFile(nodeFs, "TALVO.EVT", contents));
    return contents;
  }
  static std::string EventLine(int i) {
    return (i < 10 ? "0" : "") + std::to_string(i) + ":00 EVENT " + std::to_string(i);
  }
};

TEST_F(EventFileTest, SplitsEachLineAtItsFirstBlankAndSkipsLinesWithoutOne) {
  const EventFileContents c =
      Load("18:30 TALVOU S\r\nNOBLANK\r\n\r\n02:30  TWO  BLANKS \n123456789 LONGTIME\r\n");
  EXPECT_EQ(c.table[0].EventTime, "18:30");
  EXPECT_EQ(c.table[0].EventCommand, "TALVOU S");
  EXPECT_EQ(c.table[1].EventTime, "02:30");
  EXPECT_EQ(c.table[1].EventCommand, " TWO  BLANKS ");
  EXPECT_EQ(c.table[2].EventTime, "12345");
  EXPECT_EQ(c.table[2].EventCommand, "LONGTIME");
  EXPECT_FALSE(c.table[3].Used());
  EXPECT_EQ(c.linesNotLoaded, 0);
}

TEST_F(EventFileTest, OverLongLinesAndBinaryBytesAreKeptWithinTheFieldLengths) {
  const std::string command = "A" + std::string(127, 'B');
  const std::string binary = std::string("\x01\x00\xFF\r", 4) + "x";
  const EventFileContents c =
      Load("01:00 " + command + "TAIL" + "\r\n02:00 " + binary + "\r\n03:00 after\r\n");
  EXPECT_EQ(c.table[0].EventCommand, command);
  EXPECT_EQ(c.table[1].EventCommand, binary);
  EXPECT_EQ(c.table[2].EventCommand, "after");
}

TEST_F(EventFileTest, LinesBeyondTheTwentyFourthAreCountedNotStored) {
  std::string bytes;
  for (int i = 0; i < 30; ++i) bytes += EventLine(i % 24) + "\r\n";
  bytes += "99:00 INVISIBLE\r\n";
  const EventFileContents c = Load(bytes);
  for (int i = 0; i < 24; ++i)
    EXPECT_EQ(c.table[i].EventTime + " " + c.table[i].EventCommand, EventLine(i));
  EXPECT_EQ(c.linesNotLoaded, 7);
}

TEST_F(EventFileTest, MissingFileIsReported) {
  EventFileContents c;
  EXPECT_FALSE(LoadEventFile(nodeFs, "NONE.EVT", c));
}

TEST_F(EventFileTest, SavesUsedSlotsInSlotOrderAndRoundTripsFullCommands) {
  EventTable table;
  const std::string longCommand(128, 'L');
  table[0] = {"07:00", "[12]"};
  table[2] = {"12:00", ""};
  table[5] = {"18:30", longCommand};
  ASSERT_EQ(SaveEventFile(nodeFs, "TALVO.EVT", table), EventFileSave::Written);
  EXPECT_EQ(ReadFile("TALVO.EVT"), CrLfLines({"07:00 [12]", "12:00 ", "18:30 " + longCommand}));
  const EventFileContents again = Load(ReadFile("TALVO.EVT"));
  EXPECT_EQ(again.table[2].EventCommand, longCommand);
}

TEST_F(EventFileTest, AScheduleWithoutEventsDeletesTheFile) {
  WriteFile("TALVO.EVT", "07:00 X\r\n");
  EventTable table;
  EXPECT_EQ(SaveEventFile(nodeFs, "TALVO.EVT", table), EventFileSave::Deleted);
  EXPECT_FALSE(FileExists("TALVO.EVT"));
  EXPECT_EQ(SaveEventFile(nodeFs, "TALVO.EVT", table), EventFileSave::Deleted);
}

TEST_F(EventFileTest, AFailedWriteLeavesTheOldFileWhole) {
  const std::string old = CrLfLines({"01:00 OLD ONE", "02:00 OLD TWO"});
  WriteFile("TALVO.EVT", old);
  EventTable table;
  table[0] = {"03:00", std::string(100, 'N')};
  table[1] = {"04:00", std::string(100, 'M')};

  FaultyFileSystem full(nodeFs);
  full.SetByteBudget(50);
  EXPECT_EQ(SaveEventFile(full, "TALVO.EVT", table), EventFileSave::Failed);
  EXPECT_EQ(ReadFile("TALVO.EVT"), old);
  EXPECT_EQ(ListDirectory(), std::vector<std::string>{"TALVO.EVT"});

  FaultyFileSystem readOnly(nodeFs);
  readOnly.MakeNotWritable("TALVO.EVT");
  EXPECT_EQ(SaveEventFile(readOnly, "TALVO.EVT", table), EventFileSave::Failed);
  EXPECT_EQ(SaveEventFile(readOnly, "TALVO.EVT", EventTable{}), EventFileSave::Failed);
  EXPECT_EQ(ReadFile("TALVO.EVT"), old);
}

}  // namespace
}  // namespace talvo::events
