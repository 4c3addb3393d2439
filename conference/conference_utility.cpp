#include "conference/conference_utility.h"

#include "conference/program.h"
#include "core/control_file.h"
#include "core/program_info.h"
#include "core/text.h"
#include "platform/exit.h"

namespace talvo::conference {

namespace {

constexpr std::size_t ControlLineLength = 128;

}  // namespace

bool ControlLines::Next(std::string& line) {
  while (file_.ReadLine(line, ControlLineLength)) {
    if (line.empty() || StartsWith(line, ";") || StartsWith(line, "!")) continue;
    line = UpperCase(line);
    return true;
  }
  return false;
}

int Run(Host& host, const std::vector<std::string>& args) {
  WriteTitleBanner(host.console, "Conference Utility");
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

}  // namespace talvo::conference
