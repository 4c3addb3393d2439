#include "events/event_table.h"

#include <utility>

#include "core/text.h"

namespace talvo::events {

void ClearEventTable(EventTable& table) { table.fill(EventSlot{}); }

bool HasEvents(const EventTable& table) {
  for (const EventSlot& slot : table)
    if (slot.Used()) return true;
  return false;
}

void SortEvents(EventTable& table) {
  for (EventSlot& slot : table) slot.EventCommand = UpperCase(slot.EventCommand);
  for (int i = 0; i < EventSlotCount - 1; ++i)
    for (int k = i + 1; k < EventSlotCount; ++k)
      if (table[k].EventTime < table[i].EventTime) std::swap(table[i], table[k]);
}

static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsValidEventTime(std::string_view time) {
  if (time.size() != 5 || time.find(':') != 2) return false;
  if (time < "00:" || time >= "24:00") return false;
  // Every position but the colon must be a digit: a blank or a sign would pass
  // the number test below but break the line format, which splits at the first
  // blank and reads the hour and minute as numbers.
  if (!IsDigit(time[0]) || !IsDigit(time[1]) || !IsDigit(time[3]) || !IsDigit(time[4]))
    return false;
  const int minute = ParseNumber(time.substr(3, 2));
  return minute >= 0 && minute <= 59;
}

bool IsAcceptableNewCommand(std::string_view command) {
  const std::size_t open = command.find('[');
  const std::size_t close = command.find(']');
  if (open == std::string_view::npos || close == std::string_view::npos) return true;
  const std::string_view level =
      close > open ? command.substr(open + 1, close - open - 1) : std::string_view();
  const int value = ParseNumber(level);
  return value >= 5 && value <= 255;
}

}  // namespace talvo::events
