#pragma once
// The start-up, log and shut-down shared by TALVORM, TALVOEX and TALVOARC.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/config.h"
#include "platform/host.h"

namespace talvo {

struct ScheduledEvent {
  int EventHour = 99;
  int EventMinute = 99;
  std::string EventCommand;  // 128
  bool EventDone = true;
};

struct CoreState {
  std::string StatusText;  // 68
  std::array<ScheduledEvent, 24> EventTable;
  int EventCount = 0;
  int ScreenPageLines = 22;
  ConfigSettings Config;
  bool LogOpen = false;
  // Closes the serial port, where the program has one (TALVORM).
  std::function<void()> CloseSerialPort;
};

// Ends the program with exit code 1 unless TALVO.OVR is in the current directory.
void CheckMailerDirectory(Host& host);

// Opens the log, loads the configuration and the event table, applies the
// area rule; ends the program on a fatal error.
void StartCore(Host& host, CoreState& state,
               ConfigReaderBuild build = ConfigReaderBuild::Full);

// One TALVO.LOG line: "Mar 5 09:07:44 text". Lines whose text begins with "*"
// are echoed on the screen. A failed write loses only this line.
void WriteLog(Host& host, CoreState& state, std::string_view text);

// Fills the event table from TALVOEVT or TALVO.EVT.
void LoadEvents(Host& host, CoreState& state);

// After a fatal start-up error: logs the end of the session and clears the screen.
void TerminateCore(Host& host, CoreState& state);

// Makes the directory current (one trailing "\" removed), logging a failure.
void ChangeDirectory(Host& host, CoreState& state, std::string_view directory);

// The log line for a text at a time: "Mar 5 09:07:44 text".
std::string FormatLogLine(const LocalTime& time, std::string_view text);
// "09:07:44".
std::string ClockText(const LocalTime& time);

// Reads one event line ("02:30 TALVOU E"); false for an empty or "!" line.
bool ParseEventLine(std::string_view line, ScheduledEvent& event);

}  // namespace talvo
