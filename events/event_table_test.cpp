#include "events/event_table.h"

#include <gtest/gtest.h>

namespace talvo::events {
namespace {

TEST(EventTimeTest, AcceptsOnlyTimesOfTheDayInFullForm) {
  for (const char* good : {"00:00", "23:59", "12:30", "09:05", "19:00"})
    EXPECT_TRUE(IsValidEventTime(good)) << good;
  for (const char* bad : {"24:00", "9:30", "12-30", "12:75", "12:60", "", "12:300", "1:230",
                          "99:00", "12:5", "0a:30", "12: 5", "12:+5", " 9:30", "ab:cd", "-1:00"})
    EXPECT_FALSE(IsValidEventTime(bad)) << bad;
}

TEST(NewCommandTest, ExitLevelsOutsideFiveTo255AreRefused) {
  for (const char* kept : {"[5]", "[255]", "RUN [12] NOW", "[", "TALVOU S", "]", "[ 12]"})
    EXPECT_TRUE(IsAcceptableNewCommand(kept)) << kept;
  for (const char* refused : {"[4]", "[300]", "[0]", "[]", "[X]", "]12[", "[12 ]", "[-5]"})
    EXPECT_FALSE(IsAcceptableNewCommand(refused)) << refused;
}

TEST(SortEventsTest, SortsByTimeWithEmptySlotsLastAndUpperCasesCommands) {
  EventTable table;
  table[3] = {"18:30", "talvou s"};
  table[7] = {"07:00", "[12]"};
  table[20] = {"07:00", "x\xE4y"};
  table[23] = {"00:00", "midnight"};
  SortEvents(table);
  EXPECT_EQ(table[0].EventTime, "00:00");
  EXPECT_EQ(table[0].EventCommand, "MIDNIGHT");
  EXPECT_EQ(table[1].EventTime, "07:00");
  EXPECT_EQ(table[2].EventTime, "07:00");
  EXPECT_EQ(table[3].EventTime, "18:30");
  EXPECT_EQ(table[3].EventCommand, "TALVOU S");
  // Only a to z change case; other bytes stay.
  const std::string other =
      table[1].EventCommand == "[12]" ? table[2].EventCommand : table[1].EventCommand;
  EXPECT_EQ(other, "X\xE4Y");
  for (int i = 4; i < EventSlotCount; ++i) {
    EXPECT_FALSE(table[i].Used()) << i;
    EXPECT_EQ(table[i].EventCommand, "") << i;
  }
}

}  // namespace
}  // namespace talvo::events
