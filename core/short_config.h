#pragma once
// The short reader of KIVRAN.CFG used by TALVOU, TALVORTE and TALVOCON.

#include <string>

#include "platform/host.h"

namespace talvo {

enum class ShortConfigVariant {
  Routing,    // TALVORTE, TALVOCON
  Utilities,  // TALVOU
};

struct ShortConfig {
  std::string DriveSpec;       // 2
  std::string FlashArea;       // 128, ends in "\"
  std::string SystemName;      // 20
  std::string SysopName;       // 20, utilities variant only
  std::string NetText;         // 128
  std::string NodeText;        // 128
  std::string InboundArea;     // 128; routing: ends in "\", utilities: never does
  std::string OwnMessageName;  // 20, routing variant only: net + node + ".FLS"
};

// Fills the settings from KIVRAN.CFG in the current directory, or ends the
// program with exit code 1 (missing file; equal areas in the routing variant).
ShortConfig LoadShortConfig(Host& host, ShortConfigVariant variant);

}  // namespace talvo
