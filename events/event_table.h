#pragma once
// The event schedule as TALVOEVT edits it: 24 slots of a time "HH:MM" and a
// command (a DOS command line or an exit level in brackets).

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace talvo::events {

constexpr int EventSlotCount = 24;
constexpr std::size_t EventTimeLength = 5;
constexpr std::size_t EventCommandLength = 128;
// The time of an empty slot. It sorts after every valid time and is never
// written to the file.
constexpr std::string_view EmptySlotTime = "99:00";

struct EventSlot {
  std::string EventTime{EmptySlotTime};  // 5
  std::string EventCommand;              // 128

  bool Used() const { return EventTime != EmptySlotTime; }
};

// Slot 1 is element 0.
using EventTable = std::array<EventSlot, EventSlotCount>;

void ClearEventTable(EventTable& table);
bool HasEvents(const EventTable& table);

// Upper-cases every command, then sorts the slots by time (compared as text)
// with the exchange sort of the schedule, so empty slots end at the bottom.
void SortEvents(EventTable& table);

// A typed time is "HH:MM" from 00:00 to 23:59.
bool IsValidEventTime(std::string_view time);

// An answer to "Enter EVENT COMMAND or [ERRORLEVEL]" is kept unless it holds
// "[" and "]" and the number between them is outside 5 to 255.
bool IsAcceptableNewCommand(std::string_view command);

}  // namespace talvo::events
