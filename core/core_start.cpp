#include "core/core_start.h"

#include <cstdio>

#include "core/node_files.h"
#include "core/node_lock_guard.h"
#include "core/text.h"
#include "platform/exit.h"

namespace talvo {

namespace {

constexpr const char* LogName = "TALVO.LOG";

std::string TwoDigits(int n) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02d", n % 100);
  return buf;
}

// The file named TALVOEVT with the (empty) event-file extension has no
// extension on the host, which is also the name of the event manager's
// program file when it sits in the Kivran area: a program is never taken for
// an event file.
bool LooksLikeProgram(Host& host, std::string_view path) {
  auto reader = host.fs.OpenText(path);
  if (!reader) return false;
  std::string first;
  reader->ReadLine(first, 4);
  return StartsWith(first, "\x7f" "ELF") || StartsWith(first, "#!");
}

}  // namespace

std::string ClockText(const LocalTime& t) {
  return TwoDigits(t.hour) + ":" + TwoDigits(t.minute) + ":" + TwoDigits(t.second);
}

std::string FormatLogLine(const LocalTime& t, std::string_view text) {
  static const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const int m = (t.month >= 1 && t.month <= 12) ? t.month - 1 : 0;
  return std::string(months[m]) + " " + std::to_string(t.day) + " " + ClockText(t) + " " +
         std::string(text);
}

void CheckMailerDirectory(Host& host) {
  if (host.fs.FileExists("TALVO.OVR")) return;
  host.console.WriteLine();
  host.console.WriteLine("TALVO.OVR not located in this directory.  Halting.");
  // Exit code 1, so that an unattended run outside the mailer's directory is
  // seen to have done nothing.
  EndProgram(1);
}

void WriteLog(Host& host, CoreState& state, std::string_view text) {
  // Log texts carry what arrived from other nodes (commands, Back lines): a
  // control byte must not reach whoever reads the log on a terminal.
  std::string line = Cut(text, 68);
  for (char& c : line)
    if ((static_cast<unsigned char>(c) < 0x20 && c != '\t') || c == 0x7f) c = '?';
  const LocalTime now = host.clock.Now();
  if (StartsWith(line, "*")) {
    Console& c = host.console;
    c.Write("\r");
    c.ClearToEndOfLine();
    c.SetColour(colour::White, colour::Blue);
    c.Write(" " + ClockText(now) + " ");
    c.SetColour(colour::LightGrey, colour::Black);
    c.Write(" " + line);
    c.WriteLine();
  }
  if (!state.LogOpen) return;
  if (state.Config.TerseLog && !Contains(line, "*")) return;
  // Appending never touches the earlier lines; a failed write loses only this
  // line, and the next call opens the log afresh.
  auto log = host.fs.Append(LogName);
  if (!log) log = host.fs.Create(LogName);
  if (!log) return;
  log->WriteLine(FormatLogLine(now, line));
  log->Close();
}

bool ParseEventLine(std::string_view line, ScheduledEvent& event) {
  if (line.empty() || line[0] == '!') return false;
  const std::size_t colon = line.find(':');
  const std::size_t blank = line.find(' ');
  const std::string_view hour = line.substr(0, colon);
  std::string_view minute;
  if (colon != std::string_view::npos) {
    const std::size_t end = (blank != std::string_view::npos && blank > colon) ? blank : line.size();
    minute = line.substr(colon + 1, end - colon - 1);
  }
  event.EventHour = ParseNumber(hour);
  event.EventMinute = ParseNumber(minute);
  event.EventCommand = blank == std::string_view::npos ? std::string() : Cut(line.substr(blank + 1), 128);
  return true;
}

void LoadEvents(Host& host, CoreState& state) {
  state.EventTable.fill(ScheduledEvent{});
  state.EventCount = 0;
  std::unique_ptr<TextReader> file;
  if (host.fs.FileExists("TALVOEVT") && !LooksLikeProgram(host, "TALVOEVT"))
    file = host.fs.OpenText("TALVOEVT");
  if (!file) file = host.fs.OpenText("TALVO.EVT");
  if (!file) return;
  const LocalTime now = host.clock.Now();
  std::string line;
  // "hh:mm " and a command of 128: the longest line the event manager writes.
  while (file->ReadLine(line, 6 + 128)) {
    ScheduledEvent event;
    if (!ParseEventLine(line, event)) continue;
    if (state.EventCount < 24) ++state.EventCount;
    event.EventDone = !(event.EventHour > now.hour ||
                        (event.EventHour == now.hour && event.EventMinute > now.minute));
    state.EventTable[state.EventCount - 1] = event;
  }
}

void StartCore(Host& host, CoreState& state, ConfigReaderBuild build) {
  host.clock.Now();
  auto log = host.fs.Append(LogName);
  if (!log) log = host.fs.Create(LogName);
  if (!log) {
    host.console.WriteLine("  Unable to open TALVO.LOG -- cannot continue.");
    TerminateCore(host, state);
    EndProgram(1);
  }
  log->Close();
  state.LogOpen = true;
  state.ScreenPageLines = 22;
  LoadConfig(host, state.Config, build);
  LoadEvents(host, state);

  ConfigSettings& c = state.Config;
  if (!CompleteAreas(c.FlashArea, c.InboundArea, KivranFromInbound::AsWritten)) {
    WriteLog(host, state, "* Fatal Error in KIVRAN.CFG - no areas declared");
    TerminateCore(host, state);
    EndProgram(1);
  }
  SetNodeLockArea(host, c.FlashArea);
}

void TerminateCore(Host& host, CoreState& state) {
  if (state.CloseSerialPort) state.CloseSerialPort();
  host.console.ClearToEndOfLine();
  WriteLog(host, state, "* Session Terminated");
  state.LogOpen = false;
  host.console.ClearScreen();
}

void ChangeDirectory(Host& host, CoreState& state, std::string_view directory) {
  std::string dir = Cut(directory, 255);
  if (EndsWithSeparator(dir)) dir.pop_back();
  if (!host.fs.ChangeDirectory(dir))
    WriteLog(host, state, "* Unable to change directory to: " + std::string(directory));
}

}  // namespace talvo
