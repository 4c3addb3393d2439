#include "events/event_commands.h"

#include <string>

#include "core/text.h"
#include "events/console_answers.h"
#include "events/event_screens.h"

namespace talvo::events {

// Answers that are a number or a time. Longer than any valid one, so that an
// over-long answer is refused rather than cut into a valid one.
constexpr std::size_t ShortAnswerLength = 20;

// The slot for a typed number from 1 to 24, or nullptr.
static EventSlot* SlotOfAnswer(EventTable& table, std::string_view answer) {
  const int number = ParseNumber(answer);
  if (number < 1 || number > EventSlotCount) return nullptr;
  return &table[number - 1];
}

void ChangeEvent(Console& console, EventTable& table) {
  WritePrompt(console, "Enter EVENT NUMBER to change : ");
  EventSlot* slot = SlotOfAnswer(table, ReadAnswer(console, ShortAnswerLength));
  if (!slot || !slot->Used()) return;

  WritePrompt(console, "Enter EVENT TIME, [\x11\xC4\xC4\xD9] to remain unchanged    : ");
  std::string time = ReadAnswer(console, ShortAnswerLength);
  if (time.empty()) time = slot->EventTime;
  if (!IsValidEventTime(time)) return;
  slot->EventTime = time;

  WritePrompt(console, "Enter EVENT COMMAND, [\x11\xC4\xC4\xD9] to remain unchanged : ");
  const std::string command = ReadAnswer(console, EventCommandLength);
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

  WritePrompt(console, "Enter EVENT TIME as HH:MM           : ");
  const std::string time = ReadAnswer(console, ShortAnswerLength);
  if (!IsValidEventTime(time)) return;
  slot.EventTime = time;
  slot.EventCommand.clear();

  WritePrompt(console, "Enter EVENT COMMAND or [ERRORLEVEL] : ");
  const std::string command = ReadAnswer(console, EventCommandLength);
  if (command.empty()) return;
  if (IsAcceptableNewCommand(command))
    slot.EventCommand = command;
  else
    slot = EventSlot{};
}

void DeleteEvent(Console& console, EventTable& table) {
  WritePrompt(console, "Enter EVENT NUMBER to delete : ");
  if (EventSlot* slot = SlotOfAnswer(table, ReadAnswer(console, ShortAnswerLength)))
    *slot = EventSlot{};
}

void ZapEvents(Console& console, EventTable& table) {
  WritePrompt(console, "You have asked to ERASE ALL EVENTS.  Proceed (y/N) : ");
  if (ReadSingleKey(console) == 'Y') ClearEventTable(table);
}

void ListEvents(Console& console, const EventTable& table) {
  ShowEventList(console, table);
  ReadSingleKey(console);
}

}  // namespace talvo::events
