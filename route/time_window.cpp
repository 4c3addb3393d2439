#include "route/time_window.h"

#include "core/text.h"

namespace talvo::route {

namespace {

// The hour in two characters of the argument, counted from 0.
int HourAt(std::string_view argument, std::size_t from) {
  if (from >= argument.size()) return 0;
  return ParseNumber(argument.substr(from, 2));
}

}  // namespace

TimeSlot ParseTimeSlot(std::string_view argument) {
  const int start = HourAt(argument, 0);
  const int end = HourAt(argument, 3);
  TimeSlot slot;
  slot.Window.StartHour = static_cast<std::uint16_t>(start < 0 || start > 24 ? 0 : start);
  slot.Window.EndHour = static_cast<std::uint16_t>(end < 0 || end > 24 ? 24 : end);
  slot.Valid = slot.Window.EndHour >= slot.Window.StartHour;
  return slot;
}

bool HourInside(const TimeWindow& window, int hour) {
  return hour >= window.StartHour && hour <= window.EndHour;
}

}  // namespace talvo::route
