#pragma once
// The list of the library files in the current directory, shown before every
// question for a library name. Empty library files are deleted on the way.

#include "platform/host.h"

namespace talvo::library {

// Ends the program with exit code 0 when there is no library file at all.
void ListLibraries(Host& host);

}  // namespace talvo::library
