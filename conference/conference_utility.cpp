#include "conference/conference_utility.h"

#include "core/control_file.h"
#include "core/text.h"
#include "platform/exit.h"

namespace talvo {

namespace {

constexpr std::size_t ControlLineLength = 128;

void WriteBanner(Console& console) {
  console.WriteLine();
  console.WriteLine("TALVO V.E.L.D.O. Conference Utility - Version " +
                    std::string(ConferenceVersion));
  console.WriteLine();
}

}  // namespace

bool ControlLines::Next(std::string& line) {
  while (file_.ReadLine(line, ControlLineLength)) {
    if (line.empty() || StartsWith(line, ";") || StartsWith(line, "!")) continue;
    line = UpperCase(line);
    return true;
  }
  return false;
}

int RunConferenceUtility(Host& host) {
  WriteBanner(host.console);
  const ShortConfig config = LoadShortConfig(host, ShortConfigVariant::Routing);
  ConferenceRun run{host, config, config.NetText + config.NodeText};
  auto file = OpenControlFile(host, "TALVOCON");
  if (!file) {
    host.console.WriteLine();
    host.console.WriteLine("Unable to open TALVOCON.CTL  Aborting.");
    EndProgram(1);
  }

  ControlLines control(*file);
  std::string line;
  while (control.Next(line))
    if (StartsWith(line, "BEGIN CONFERENCE ")) RunConferenceBlock(run, control, line);

  file.reset();
  run.Line("Done.");
  run.Line();
  return run.failed ? 1 : 0;
}

}  // namespace talvo
