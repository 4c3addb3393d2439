#include "events/event_commands.h"

#include <string>

#include "core/prompts.h"
#include "core/text.h"
#include "events/event_screens.h"

namespace talvo::events {

// Answers that are a number or a time. Longer than any valid one, so that an
// over-long answer is refused rather than cut into a valid one.
constexpr std::size_t ShortAnswerLength = 20;

// The slot for a typed number from 1 to 24, or nullptr.
static EventSlot* SlotOfNumber(EventTable& table, int number) {
  if (number < 1 || number > EventSlotCount) return nullptr;
  return &table[number - 1];
}

void ChangeEvent(Console& console, EventTable& table) {
  Ask(console, "Enter EVENT NUMBER to change : ");
  EventSlot* slot = SlotOfNumber(table, ReadAnswerNumber(console, ShortAnswerLength));
  if (!slot || !slot->Used()) return;

  Ask(console, "Enter EVENT TIME, [" + std::string(EnterGlyph) + "] to remain unchanged    : ");
  std::string time = ReadAnswerLine(console, ShortAnswerLength);
  if (time.empty()) time = slot->EventTime;
  if (!IsValidEventTime(time)) return;
  slot->EventTime = time;

  Ask(console, "Enter EVENT COMMAND, [" + std::string(EnterGlyph) + "] to remain unchanged : ");
  const std::string command = ReadAnswerLine(console, EventCommandLength);
  if (!command.empty()) slot->EventCommand = command;
}

void InsertEvent(Console& console, EventTable& table) {
  int free = 0;
  while (free < EventSlotCount && table[free].Used()) ++free;
  if (free == EventSlotCount) return;
  EventSlot& slot = table[free];

  console.SetForeground(TitleColour);
  console.WriteLine("Creating Event #" + std::to_string(free + 1));
  console.WriteLine();

  Ask(console, "Enter EVENT TIME as HH:MM           : ");
  const std::string time = ReadAnswerLine(console, ShortAnswerLength);
  if (!IsValidEventTime(time)) return;
  slot.EventTime = time;
  slot.EventCommand.clear();

  Ask(console, "Enter EVENT COMMAND or [ERRORLEVEL] : ");
  const std::string command = ReadAnswerLine(console, EventCommandLength);
  if (command.empty()) return;
  if (IsAcceptableNewCommand(command))
    slot.EventCommand = command;
  else
    slot = EventSlot{};
}

void DeleteEvent(Console& console, EventTable& table) {
  Ask(console, "Enter EVENT NUMBER to delete : ");
  if (EventSlot* slot = SlotOfNumber(table, ReadAnswerNumber(console, ShortAnswerLength)))
    *slot = EventSlot{};
}

void ZapEvents(Console& console, EventTable& table) {
  Ask(console, "You have asked to ERASE ALL EVENTS.  Proceed (y/N) : ", QuestionColour);
  if (ReadYesNo(console, false)) ClearEventTable(table);
}

void ListEvents(Console& console, const EventTable& table) {
  ShowEventList(console, table);
  ReadAnswerKey(console);
}

}  // namespace talvo::events
