#include "events/event_screens.h"

#include "core/program_info.h"
#include "core/prompts.h"
#include "core/text.h"
#include "platform/console_screen.h"

namespace talvo::events {

constexpr std::size_t ScheduleCommandWidth = 28;

void ShowBanner(Console& console) {
  console.SetColour(colour::LightGrey, colour::Black);
  console.ClearScreen();
  console.WriteLine(std::string(18, ' ') + std::string(MakerName));
  console.WriteLine("                                  Event Manager");
  console.WriteLine(std::string(34, ' ') + "Version: " + std::string(SuiteVersion));
  console.WriteLine();
  console.WriteLine();
}

std::string Drawable(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (ActionOf(static_cast<unsigned char>(c)) != ByteAction::Glyph) c = '?';
  return out;
}

static void WriteSlotNumber(Console& console, int number, std::string_view after) {
  console.SetForeground(SlotNumberColour);
  console.Write(RightAligned(number, 2) + std::string(after));
}

void ShowSchedule(Console& console, const EventTable& table) {
  console.ClearScreen();
  console.SetForeground(TitleColour);
  console.WriteLine("                      TALVO EM System Event Manager");
  console.WriteLine("                          Current Event Schedule");
  console.WriteLine();
  for (int i = 0; i < EventSlotCount; ++i) {
    const EventSlot& slot = table[i];
    WriteSlotNumber(console, i + 1, ": ");
    if (slot.Used()) {
      console.SetForeground(TimeColour);
      console.Write(Drawable(slot.EventTime) + " ");
      console.SetForeground(ScheduleCommandColour);
      console.Write(PadRight(Drawable(slot.EventCommand), ScheduleCommandWidth));
    } else {
      console.SetForeground(FreeSlotColour);
      console.Write("      Event Slot Available        ");
    }
    if (i % 2 == 1) console.WriteLine();
  }
  console.WriteLine();
  console.WriteLine();
}

void ShowEventList(Console& console, const EventTable& table) {
  console.ClearScreen();
  for (int i = 0; i < EventSlotCount; ++i) {
    const EventSlot& slot = table[i];
    WriteSlotNumber(console, i + 1, " ");
    console.SetForeground(TimeColour);
    console.Write(slot.Used() ? Drawable(slot.EventTime) + " " : "00:00");
    console.SetForeground(ListCommandColour);
    console.Write(slot.EventCommand.empty() ? " Event Slot Available "
                                            : Drawable(slot.EventCommand));
    if (i < EventSlotCount - 1) console.WriteLine();
  }
  Ask(console, " -> ", QuestionColour);
}

}  // namespace talvo::events
