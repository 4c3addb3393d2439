#pragma once
// Putting an archived message back into the library as unread.

#include <string_view>

#include "platform/host.h"

namespace talvo::archive {

enum class ExportResult { Exported, NoFreeSlot, Failed };

// Copies the archive file into the lowest free library slot of 1 to 99 in
// the Kivran area, each line cut just before "[READ]". The slot appears only
// once the message is wholly written; when that fails no slot is taken.
ExportResult ExportArchivedMessage(Host& host, std::string_view kivranArea,
                                   std::string_view archiveFile);

}  // namespace talvo::archive
