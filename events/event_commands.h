#pragma once
// The editing commands of the schedule's menu. Each asks below the menu line;
// a bad number or time ends the command with nothing changed.

#include "events/event_table.h"
#include "platform/console.h"

namespace talvo::events {

// C: a new time (Enter keeps the old one) and a new command (Enter keeps it).
void ChangeEvent(Console& console, EventTable& table);
// I: a new event in the first empty slot.
void InsertEvent(Console& console, EventTable& table);
// D: empties the slot of the number typed.
void DeleteEvent(Console& console, EventTable& table);
// Z: empties every slot after a Y.
void ZapEvents(Console& console, EventTable& table);
// L: the list view, until a key is pressed.
void ListEvents(Console& console, const EventTable& table);

}  // namespace talvo::events
