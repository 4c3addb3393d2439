#pragma once
// Taking messages from a library file back into the message library: the
// whole file (R mode and the E)ntire choice of the browser), or the message
// the browser holds (the C)urrent choice). Each message goes into the lowest
// free slot; what does not fit stays in the library file only.

#include <string>
#include <string_view>
#include <vector>

#include "platform/host.h"

namespace talvo::library {

// Copies the messages of the library file, one per free slot, until the file
// or the free slots run out. The name gets ".LIB" when it holds no "."; an
// empty name does nothing. A library file that cannot be opened, and a slot
// that cannot be written, end the program with exit code 1.
void RetrieveLibrary(Host& host, std::string_view libraryName);

// Writes the held lines into the lowest free slot; nothing when none is free.
// A slot that cannot be written ends the program with exit code 1.
void RetrieveHeldMessage(Host& host, const std::vector<std::string>& heldLines);

}  // namespace talvo::library
