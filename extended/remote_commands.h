#pragma once
// Remote programming by mail: message lines that begin with a prefix of
// TALVOEX.CMD run as commands, for senders whose entry holds [P].
//
// The message comes from outside, and its Back line, which names the sender,
// cannot be checked: a command is refused when it holds a text of the refused
// list or anything that would let the command interpreter run more than the
// one command (; & | < > ` $ ( ) or a line break).

#include <array>
#include <string>
#include <string_view>

#include "extended/extended_run.h"

namespace talvo::extended {

constexpr std::size_t MaxRemoteCommands = 100;
constexpr std::size_t RemoteCommandLength = 40;

// Commands holding any of these texts anywhere are never run.
inline constexpr std::array<std::string_view, 14> RefusedCommandList{
    "DEL ",  "ERASE ", "| MORE", "|MORE", "> MORE", ">MORE", "CHKDSK /F",
    "PAUSE", "FDISK",  "EDLIN",  "FORMAT", "CD \\",  "CD\\",  "CHDIR"};

// Reads TALVOEX.CMD, or TALVOEX.CTL when that cannot be opened: one prefix a
// line, upper case, cut to 40; empty lines and lines beginning with ";" or
// "!" are skipped; lines after the hundredth prefix replace the hundredth.
RemoteCommandList LoadRemoteCommandList(Host& host);

// True when the command must not run.
bool IsRefusedCommand(std::string_view command);

// A programming line split at its first blank; without a blank the label is
// empty and the whole line is the command.
struct ProgrammingLine {
  std::string Label;
  std::string Command;
};
ProgrammingLine SplitProgrammingLine(std::string_view line);

// Runs the authorised lines of the message, each once for every prefix it
// begins with.
void RunRemoteProgramming(ExtendedRun& run, std::string_view messagePath);

}  // namespace talvo::extended
