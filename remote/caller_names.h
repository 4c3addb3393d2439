#pragma once
// Names typed by a remote caller. An anonymous caller (remote mode without
// REMOTEPASS) stays inside the node: a file to read must lie in the Kivran
// area and be no protected file, and a file to write (a "!" or "name/"
// address and its flow file) must be a plain name there. The operator at the
// console and a caller who gave the password use names as given.

#include <string_view>

#include "remote/session.h"

namespace talvo::remote {

inline constexpr std::string_view RefusedNameLine =
    " Sorry, that file is not available to remote callers.";

// A file the caller may read (M)erge).
bool MayReadFromCaller(Session& s, std::string_view name);
// A message file or flow file the caller may have written, named in the
// Kivran area.
bool MayWriteForCaller(Session& s, std::string_view name);

}  // namespace talvo::remote
