#pragma once
// The hours of the day in which the commands of TALVORTE's control file run,
// set by TIMESLOT lines: "TIMESLOT 08-17" admits every hour from 8 to 17.

#include <cstdint>
#include <string_view>

namespace talvo::route {

struct TimeWindow {
  std::uint16_t StartHour = 0;
  std::uint16_t EndHour = 24;
};

struct TimeSlot {
  TimeWindow Window;
  bool Valid = true;  // false when the end lies before the start
};

// Reads the argument of a TIMESLOT line, HH-HH with any one character between
// the hours. A part that is not a number gives 0; a start above 24 becomes 0,
// an end above 24 becomes 24, and a negative value counts as above 24.
TimeSlot ParseTimeSlot(std::string_view argument);

// Both ends are inside. A window whose end lies before its start holds no hour.
bool HourInside(const TimeWindow& window, int hour);

}  // namespace talvo::route
