#pragma once
// File names from outside the node: from an anonymous remote caller, or from
// a command that arrived by mail. Such a name is used only when it leads
// (drive mapping, letter case and symbolic links resolved) into the Kivran
// area or below it, and never to a protected file: the configuration and its
// source, the flow-file list, the remote command list, or a copy of one of
// them. Every program that takes such names asks here.
//
//   if (const auto refused = CheckNameToRead(host, area, name)) {
//     console.WriteLine(RefusalLine(*refused, name));
//     ...  // nothing of it is listed or read
//   }

#include <optional>
#include <string>
#include <string_view>

#include "platform/host.h"

namespace talvo {

// Why a name from outside is refused.
enum class OutsideRefusal {
  Outside,    // it leads out of the Kivran area (or nowhere)
  Protected,  // a protected file, or a copy or link of one
  Wildcard,   // a command from mail gets no wildcards
  NotPlain,   // a file to be written must be a plain name of the area
};

// Set by TALVOEX in the environment of a command that arrived by mail; a
// program that finds it takes file names only by the rules here.
inline constexpr std::string_view RemoteProgrammingVariable = "TALVO_REMOTE";
bool RunsFromRemoteProgramming(Host& host);

// kivranArea is the area as the configuration gives it ("C:\KIVRAN\"); an
// empty text is the current directory.

// A file to be read (attached, sent, copied into the library), from a
// command that arrived by mail: no wildcards at all.
std::optional<OutsideRefusal> CheckNameToRead(Host& host, std::string_view kivranArea,
                                              std::string_view name);

// A search pattern of a remote caller: its directory must lie in the area.
// Every name it finds is then checked with CheckFoundName.
std::optional<OutsideRefusal> CheckPattern(Host& host, std::string_view kivranArea,
                                           std::string_view pattern);
// A name that such a pattern found ("DIR\NAME.EXT"): inside, not protected.
std::optional<OutsideRefusal> CheckFoundName(Host& host, std::string_view kivranArea,
                                             std::string_view path);

// A file to be written from an outside name (a "!" or "name/" address, and
// the flow file derived from it): a plain 8.3 name of letters and digits in
// the Kivran area, new or an existing .FLS, .HLO or .FLO file (no link, no
// directory), with a base other
// than KIVRAN and TALVO and an extension the node does not read as control
// or configuration.
std::optional<OutsideRefusal> CheckNameToWrite(Host& host, std::string_view kivranArea,
                                               std::string_view name);

// True for the names of protected files and their copies, by name alone.
bool IsProtectedName(std::string_view name);

// The screen line for a refused name.
std::string RefusalLine(OutsideRefusal refusal, std::string_view name);

}  // namespace talvo
