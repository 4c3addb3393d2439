#include "core/core_start.h"

#include <gtest/gtest.h>

namespace talvo {
namespace {

TEST(LogLine, HasMonthDayAndClock) {
  LocalTime t;
  t.month = 3;
  t.day = 5;
  t.hour = 9;
  t.minute = 7;
  t.second = 44;
  EXPECT_EQ(FormatLogLine(t, "* Session Terminated"), "Mar 5 09:07:44 * Session Terminated");
  t.month = 12;
  t.day = 31;
  t.hour = 23;
  EXPECT_EQ(FormatLogLine(t, "x"), "Dec 31 23:07:44 x");
}

TEST(EventLine, SplitsAtColonAndFirstBlank) {
  ScheduledEvent e;
  ASSERT_TRUE(ParseEventLine("02:30 TALVOU E", e));
  EXPECT_EQ(e.EventHour, 2);
  EXPECT_EQ(e.EventMinute, 30);
  EXPECT_EQ(e.EventCommand, "TALVOU E");
  ASSERT_TRUE(ParseEventLine("23:59 [ 5 ]", e));
  EXPECT_EQ(e.EventCommand, "[ 5 ]");
  ASSERT_TRUE(ParseEventLine("nonsense", e));
  EXPECT_EQ(e.EventHour, 0);
  EXPECT_EQ(e.EventMinute, 0);
  EXPECT_EQ(e.EventCommand, "");
  EXPECT_FALSE(ParseEventLine("", e));
  EXPECT_FALSE(ParseEventLine("!01:00 OFF", e));
}

}  // namespace
}  // namespace talvo
