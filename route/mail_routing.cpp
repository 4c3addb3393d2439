#include "route/mail_routing.h"

#include <string>

#include "core/control_file.h"
#include "core/program_info.h"
#include "core/text.h"
#include "platform/exit.h"
#include "route/program.h"
#include "route/time_window.h"

namespace talvo::route {

namespace {

constexpr std::size_t ControlLineLength = 128;

TimeWindow SetTimeWindow(RoutingRun& run, std::string_view argument) {
  const TimeSlot slot = ParseTimeSlot(argument);
  if (!slot.Valid) run.screen.Line("Error   : Invalid TIMESLOT expression!");
  return slot.Window;
}

}  // namespace

void RunControlLine(RoutingRun& run, std::string_view line) {
  if (StartsWith(line, "MARKHOLD ")) {
    MarkHold(run, line.substr(9));
  } else if (StartsWith(line, "MARKSEND ")) {
    MarkSend(run, line.substr(9));
  } else if (StartsWith(line, "DOS=")) {
    // The child's output must not run on behind a progress text.
    run.screen.Clear();
    run.host.commands.Run(line.substr(4));
  } else if (StartsWith(line, "IMPORT ")) {
    ImportMessages(run, line.substr(7));
  } else if (StartsWith(line, "ROUTE ") || StartsWith(line, "HOLD ") ||
             StartsWith(line, "COPY ")) {
    RouteMessage(run, line);
  }
}

int Run(Host& host, const std::vector<std::string>& args) {
  WriteTitleBanner(host.console, "Mail Routing Utility");
  RoutingRun run{host, LoadShortConfig(host, ShortConfigVariant::Routing),
                 ProgressLine(host.console)};
  auto control = OpenControlFile(host, "TALVORTE");
  if (!control) {
    host.console.WriteLine();
    host.console.WriteLine("Unable to open TALVORTE.CTL.  Aborting.");
    EndProgram(1);
  }

  TimeWindow window;
  std::string line;
  while (control->ReadLine(line, ControlLineLength)) {
    if (line.empty()) continue;
    const std::string upper = UpperCase(line);
    // TIMESLOT lines count at every hour, and run no command themselves.
    if (StartsWith(upper, "TIMESLOT ")) {
      window = SetTimeWindow(run, std::string_view(upper).substr(9));
      continue;
    }
    if (!HourInside(window, host.clock.Now().hour)) continue;
    RunControlLine(run, upper);
  }

  CheckFlowFiles(run);
  run.screen.Clear();
  control.reset();
  host.console.WriteLine("Done.");
  host.console.WriteLine();
  return 0;
}

}  // namespace talvo::route
