#pragma once
// File names on the command line of a run that a command by mail started:
// used only by the rule for names from outside (core/outside_names.h). In
// any other run every name is used as given.

#include <string_view>

#include "utils/talvou.h"

namespace talvo::utils {

// True when the file may be read (attached, sent, taken into the library);
// otherwise the refusal is shown.
bool MayReadArgument(const UtilityRun& run, std::string_view name);

// True when the message file may be written.
bool MayWriteArgument(const UtilityRun& run, std::string_view name);

}  // namespace talvo::utils
