#pragma once
// Serving one arrived message: its trailer texts, its sender's entry, then
// remote programming, the alarm and the receipt as the entry and the command
// line allow.

#include <string_view>

#include "extended/extended_run.h"

namespace talvo::extended {

void ServeMessage(ExtendedRun& run, std::string_view messagePath);

}  // namespace talvo::extended
