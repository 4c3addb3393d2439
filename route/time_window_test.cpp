#include "route/time_window.h"

#include <gtest/gtest.h>

namespace talvo::route {
namespace {

struct SlotCase {
  const char* argument;
  int start;
  int end;
  bool valid;
};

class TimeSlotTable : public ::testing::TestWithParam<SlotCase> {};

TEST_P(TimeSlotTable, ReadsTheHoursByTheirPositions) {
  const SlotCase& c = GetParam();
  const TimeSlot slot = ParseTimeSlot(c.argument);
  EXPECT_EQ(slot.Window.StartHour, c.start) << c.argument;
  EXPECT_EQ(slot.Window.EndHour, c.end) << c.argument;
  EXPECT_EQ(slot.Valid, c.valid) << c.argument;
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, TimeSlotTable,
    ::testing::Values(SlotCase{"08-17", 8, 17, true}, SlotCase{"08:17", 8, 17, true},
                      SlotCase{" 8-17", 8, 17, true},  // a leading blank is allowed
                      SlotCase{"8-17", 0, 7, true},    // "8-" is not a number
                      SlotCase{"22-06", 22, 6, false}, SlotCase{"00-24", 0, 24, true},
                      SlotCase{"24-24", 24, 24, true}, SlotCase{"25-99", 0, 24, true},
                      SlotCase{"-1--5", 0, 24, true},  // negative counts as above 24
                      SlotCase{"AB-CD", 0, 0, true}, SlotCase{"", 0, 0, true},
                      SlotCase{"12", 12, 0, false}, SlotCase{"08-17 EXTRA", 8, 17, true}));

TEST(TimeWindow, IncludesBothEnds) {
  const TimeWindow window{8, 17};
  EXPECT_FALSE(HourInside(window, 7));
  EXPECT_TRUE(HourInside(window, 8));
  EXPECT_TRUE(HourInside(window, 17));
  EXPECT_FALSE(HourInside(window, 18));
  EXPECT_TRUE(HourInside(TimeWindow{}, 0));
  EXPECT_TRUE(HourInside(TimeWindow{}, 23));
  for (int hour = 0; hour < 24; ++hour) EXPECT_FALSE(HourInside(TimeWindow{22, 6}, hour));
}

}  // namespace
}  // namespace talvo::route
