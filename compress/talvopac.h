#pragma once
// TALVOPAC, the mail compression utility: packs the outbound mail of the
// nodes named in TALVOPAC.CTL into one packet per node with outside
// archivers, and unpacks the packets that have arrived in the inbound area.
// It reads no configuration of the system and takes no parameters.

#include <string_view>

#include "platform/host.h"

namespace talvo {

inline constexpr std::string_view TalvopacVersion = "1.40";

// The whole program: returns the exit code or ends through EndProgram.
int RunTalvopac(Host& host);

}  // namespace talvo
