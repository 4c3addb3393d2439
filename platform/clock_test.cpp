#include "platform/clock.h"

#include <gtest/gtest.h>

#include <ctime>

namespace talvo {
namespace {

TEST(SystemClock, ShowsTheLocalTimeOfDay) {
  const std::time_t before = std::time(nullptr);
  const LocalTime now = SystemClock().Now();
  const std::time_t after = std::time(nullptr);
  std::tm parts{};
  parts.tm_year = now.year - 1900;
  parts.tm_mon = now.month - 1;
  parts.tm_mday = now.day;
  parts.tm_hour = now.hour;
  parts.tm_min = now.minute;
  parts.tm_sec = now.second;
  parts.tm_isdst = -1;
  const std::time_t shown = std::mktime(&parts);
  EXPECT_GE(shown, before - 1);
  EXPECT_LE(shown, after + 1);
  EXPECT_EQ(now.weekday, parts.tm_wday);
  EXPECT_GE(now.hundredths, 0);
  EXPECT_LE(now.hundredths, 99);
}

}  // namespace
}  // namespace talvo
