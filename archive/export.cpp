#include "archive/export.h"

#include <memory>
#include <string>

#include "archive/archive_lines.h"
#include "core/flash_message.h"
#include "core/message_library.h"
#include "core/node_lock_guard.h"

namespace talvo::archive {

ExportResult ExportArchivedMessage(Host& host, std::string_view kivranArea,
                                   std::string_view archiveFile) {
  Console& console = host.console;
  console.Write("\r");
  console.ClearToEndOfLine();
  console.SetForeground(colour::LightRed);
  std::string slot;
  // The free slot is found and taken under the node lock.
  NodeLockGuard lock(host);
  std::unique_ptr<FileReplacement> target;
  bool freeSlotSeen = false;
  for (int k = 1; k <= CountedSlotCount && !target; ++k) {
    slot = std::string(kivranArea) + SlotName(k);
    console.Write(slot + "\r");
    if (host.fs.FileExists(slot) || host.fs.DirectoryExists(slot)) continue;
    freeSlotSeen = true;
    target = host.fs.Replace(slot);
  }
  // Free slots that could not be created (a full disk) are a failure, not a
  // full library.
  if (!target) return freeSlotSeen ? ExportResult::Failed : ExportResult::NoFreeSlot;
  auto source = host.fs.OpenText(archiveFile);
  if (!source) return ExportResult::Failed;
  console.Write("\rExporting message to: " + slot);
  std::string line;
  while (source->ReadLine(line, CopyLineLength)) target->WriteLine(ExportedLine(line));
  // A program outside the node lock may have taken the slot meanwhile; it is
  // never replaced.
  if (!target->CommitNew()) return ExportResult::Failed;
  return ExportResult::Exported;
}

}  // namespace talvo::archive
