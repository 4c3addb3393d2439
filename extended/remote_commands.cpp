#include "extended/remote_commands.h"

#include "core/flash_message.h"
#include "core/outside_names.h"
#include "core/text.h"

namespace talvo::extended {

namespace {

// What would let /bin/sh (or a DOS interpreter) chain, redirect or expand.
constexpr std::string_view ShellSpecials = ";&|<>`$()\r\n";

}  // namespace

RemoteCommandList LoadRemoteCommandList(Host& host) {
  RemoteCommandList list;
  auto file = host.fs.OpenText("TALVOEX.CMD");
  if (!file) file = host.fs.OpenText("TALVOEX.CTL");
  if (!file) return list;
  std::string line;
  while (file->ReadLine(line)) {
    if (line.empty() || line[0] == ';' || line[0] == '!') continue;
    std::string prefix = Cut(UpperCase(line), RemoteCommandLength);
    if (list.size() < MaxRemoteCommands)
      list.push_back(std::move(prefix));
    else
      list.back() = std::move(prefix);
  }
  return list;
}

bool IsRefusedCommand(std::string_view command) {
  for (std::string_view refused : RefusedCommandList)
    if (Contains(command, refused)) return true;
  return command.find_first_of(ShellSpecials) != std::string_view::npos;
}

ProgrammingLine SplitProgrammingLine(std::string_view line) {
  const std::size_t blank = line.find(' ');
  if (blank == std::string_view::npos) return {"", std::string(line)};
  return {std::string(line.substr(0, blank)), std::string(line.substr(blank + 1))};
}

void RunRemoteProgramming(ExtendedRun& run, std::string_view messagePath) {
  run.Line();
  run.Line("Checking programming lines : " + std::string(messagePath));
  auto message = run.host.fs.OpenText(messagePath);
  if (!message) {
    run.Line("Unable to locate this message file.");
    return;
  }
  std::string text;
  while (message->ReadLine(text, MessageLineLength)) {
    const std::string line = UpperCase(text);
    for (const std::string& prefix : run.commands) {
      if (line.empty() || prefix.empty() || !StartsWith(line, prefix)) continue;
      const ProgrammingLine programming = SplitProgrammingLine(line);
      run.Line(programming.Label + ":" + programming.Command);
      if (programming.Command.empty() || IsRefusedCommand(programming.Command)) continue;
      run.Log("  TALVOEX: " + programming.Command);
      // No shell expands the command, and the program it starts takes file
      // names only inside the Kivran area.
      run.host.commands.RunWithoutShell(programming.Command,
                                        std::string(RemoteProgrammingVariable) + "=MAIL");
    }
  }
}

}  // namespace talvo::extended
