#pragma once
// The screens of TALVOEVT: the banner, the schedule view (two slots to a row)
// and the list view (one slot to a line, the whole command).

#include <string>
#include <string_view>

#include "events/event_table.h"
#include "platform/console.h"

namespace talvo::events {

constexpr int TitleColour = colour::White;
constexpr int TimeColour = colour::Yellow;
constexpr int ScheduleCommandColour = colour::LightRed;
constexpr int ListCommandColour = colour::Green;
constexpr int FreeSlotColour = colour::Green;
constexpr int SlotNumberColour = colour::LightGrey;

// The banner on a cleared screen, followed by one more empty line.
void ShowBanner(Console& console);

// Sorted or not, the slots are drawn in slot order on a cleared screen; the
// cursor ends two lines below the table, where the menu prompt goes.
void ShowSchedule(Console& console, const EventTable& table);

// The 24 slots one to a line and the " -> " that waits for a key.
void ShowEventList(Console& console, const EventTable& table);

// The text as it can be drawn: a command read from a file may hold bytes that
// would move the cursor or sound the bell; they show as "?".
std::string Drawable(std::string_view text);

}  // namespace talvo::events
