#pragma once
// Moving the read messages of the library into the archive.

#include <string_view>

#include "platform/host.h"

namespace talvo::archive {

struct ArchivingResult {
  int archived = 0;
  int failed = 0;  // read messages that stay in the library
};

// For each library slot 1 to 100 in the Kivran area that holds a read
// message: the message is copied into the next free archive file, its
// "[READ]" lines marked " [ARCHIVED]", and the slot deleted. The archive file
// is complete on disk before the slot goes; a slot that cannot be archived
// stays as it is. Only the lines of archived messages stay on the screen.
ArchivingResult ArchiveReadMessages(Host& host, std::string_view kivranArea,
                                    std::string_view archiveDirectory);

}  // namespace talvo::archive
