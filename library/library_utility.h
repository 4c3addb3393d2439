#pragma once
// TALVOLIB, the library utility: the banner, TALVOLIB.CTL, and the mode the
// command line chooses.

#include <string>
#include <vector>

#include "platform/host.h"

namespace talvo::library {

// The screens written before anything else, and for a command line that
// names no mode.
void WriteBanner(Console& console);
void WriteUsage(Console& console);

}  // namespace talvo::library
