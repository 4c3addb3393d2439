#include "events/event_manager.h"

#include <string>

#include "core/full_screen.h"
#include "core/prompts.h"
#include "events/event_commands.h"
#include "events/event_file.h"
#include "events/event_screens.h"
#include "events/program.h"
#include "platform/exit.h"

namespace talvo::events {

namespace {

constexpr std::size_t FileNameLength = 80;

// Loads the schedule to edit, or ends the program.
EventFileContents StartEditing(Host& host, const std::string& fileName) {
  Console& console = host.console;
  EventFileContents contents;
  if (!fileName.empty()) {
    if (!LoadEventFile(host.fs, fileName, contents)) {
      console.WriteLine();
      console.WriteLine("Unable to located specified event file.");
      EndProgram(1);
    }
    return contents;
  }
  if (!LoadEventFile(host.fs, DefaultEventFile, contents)) {
    console.WriteLine("Event File not found in this directory.");
    console.WriteLine();
    Ask(console, "Do you wish to proceed (y/N)          : ", QuestionColour);
    if (!ReadYesNo(console, false)) {
      console.WriteLine();
      console.WriteLine();
      EndProgram(0);
    }
  }
  return contents;
}

// The schedule has room for 24 events. Lines beyond them would be lost by a
// save to the same file, so the user is told before the editor starts.
void ReportLinesNotLoaded(Console& console, const std::string& fileName, int count) {
  const std::string name = fileName.empty() ? std::string(DefaultEventFile) : fileName;
  console.SetForeground(colour::LightRed);
  console.WriteLine(std::to_string(count) + (count == 1 ? " event line" : " event lines") + " of " +
                    name + " could not be loaded (the schedule holds 24 events).");
  console.WriteLine("Saving the schedule to " + name + " will leave " +
                    (count == 1 ? "it" : "them") + " out.");
  console.WriteLine();
  Ask(console, "Press any key to continue : ", QuestionColour);
  ReadAnswerKey(console);
}

void EditSchedule(Console& console, EventTable& table) {
  for (;;) {
    // A stray key typed ahead must not answer the menu.
    console.DiscardWaitingKeys();
    SortEvents(table);
    ShowSchedule(console, table);
    Ask(console, "C)hange, D)elete, I)nsert, L)ist, Z)ap All Events, Q)uit : ", QuestionColour);
    const int command = ReadAnswerKey(console);
    switch (command) {
      case 'C':
        console.WriteLine();
        ChangeEvent(console, table);
        break;
      case 'I':
        console.WriteLine();
        InsertEvent(console, table);
        break;
      case 'D':
        console.WriteLine();
        console.WriteLine();
        DeleteEvent(console, table);
        break;
      case 'Z':
        console.WriteLine();
        console.WriteLine();
        ZapEvents(console, table);
        break;
      case 'L':
        ListEvents(console, table);
        break;
      case 'Q':
        console.WriteLine();
        console.WriteLine();
        return;
      default:
        break;
    }
  }
}

void FinishProgram(Console& console, int code) {
  console.WriteLine("Processing complete.");
  EndProgram(code);
}

// The save dialog after Q.
void SaveSchedule(Host& host, const std::string& fileName, const EventTable& table) {
  Console& console = host.console;
  Ask(console, "Save the new Event Schedule (Y/n) : ", QuestionColour);
  if (!ReadYesNo(console, true)) {
    console.WriteLine();
    FinishProgram(console, 0);
  }
  std::string path = fileName;
  if (path.empty()) {
    console.Write("\r");
    console.ClearToEndOfLine();
    Ask(console, "Enter name of event file or [" + std::string(EnterGlyph) + "]: ");
    path = ReadAnswerLine(console, FileNameLength);
    if (path.empty()) path = DefaultEventFile;
  }
  const EventFileSave saved = SaveEventFile(host.fs, path, table);
  console.SetForeground(colour::LightGrey);
  console.WriteLine();
  if (saved == EventFileSave::Failed) {
    console.WriteLine("Unable to write the event file " + path + ". The schedule was not saved.");
    EndProgram(1);
  }
  FinishProgram(console, 0);
}

}  // namespace

int RunEventManager(Host& host, const std::string& fileName) {
  RequireFullScreen(host.console);
  ShowBanner(host.console);
  EventFileContents contents = StartEditing(host, fileName);
  if (contents.linesNotLoaded > 0)
    ReportLinesNotLoaded(host.console, fileName, contents.linesNotLoaded);
  EditSchedule(host.console, contents.table);
  SaveSchedule(host, fileName, contents.table);
  return 0;
}

int Run(Host& host, const std::vector<std::string>& args) {
  return RunEventManager(host, args.empty() ? std::string() : args[0]);
}

}  // namespace talvo::events
