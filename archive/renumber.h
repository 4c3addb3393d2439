#pragma once
// Closing the gaps of the archive's numbers.

#include <string_view>

#include "archive/archive_files.h"
#include "platform/host.h"

namespace talvo::archive {

// Renames the archive files so that their numbers run from 1 without gaps,
// in the order of the old numbers, writing "Moving: old to new" over one
// screen line for each. A rename that fails stops the renumbering with a line
// that says so (every file keeps its old or its new name) and gives false.
// scan is the scan after the renumbering either way.
bool RenumberArchive(Host& host, std::string_view directory, ArchiveScan& scan);

}  // namespace talvo::archive
