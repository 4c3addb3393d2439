#pragma once
// What polls and robot messages share: the node the command line addresses,
// the names of its files, and the sender and date lines.

#include <functional>
#include <optional>
#include <string>

#include "utils/talvou.h"

namespace talvo::utils {

// The base name of the address in the second argument, or none: silently for
// an empty address, with "  Invalid poll address!  " for one that is empty or
// longer than 8 characters once cleaned.
std::optional<std::string> AddressedNode(const UtilityRun& run);

// The date text of the messages TALVOU writes: "MAR 05, 1991 at 09:07".
std::string UtilityDateText(const UtilityRun& run);

// "From: " sysop " at " net "/" node.
std::string UtilitySenderLine(const UtilityRun& run);

// Writes a new poll or robot message into its message file whole, or removes
// the file when it cannot be written (a full disk): no half message is left
// waiting, nor an empty one that would hold up later polls. False then.
bool WriteWholeMessage(const UtilityRun& run, const std::string& messageFile,
                       const std::function<void(FileWriter&)>& write);

}  // namespace talvo::utils
