#include "archive/export.h"

#include <memory>
#include <string>

#include "archive/archive_lines.h"
#include "core/flash_message.h"
#include "core/message_library.h"

namespace talvo::archive {

ExportResult ExportArchivedMessage(Host& host, std::string_view kivranArea,
                                   std::string_view archiveFile) {
  Console& console = host.console;
  console.Write("\r");
  console.ClearToEndOfLine();
  console.SetForeground(colour::LightRed);
  std::string slot;
  std::unique_ptr<FileReplacement> target;
  for (int k = 1; k <= CountedSlotCount && !target; ++k) {
    slot = std::string(kivranArea) + SlotName(k);
    console.Write(slot + "\r");
    if (!host.fs.FileExists(slot) && !host.fs.DirectoryExists(slot)) target = host.fs.Replace(slot);
  }
  if (!target) return ExportResult::NoFreeSlot;
  auto source = host.fs.OpenText(archiveFile);
  if (!source) return ExportResult::Failed;
  console.Write("\rExporting message to: " + slot);
  std::string line;
  while (source->ReadLine(line, CopyLineLength)) target->WriteLine(ExportedLine(line));
  // Another program may have taken the slot meanwhile; it is never replaced.
  if (host.fs.FileExists(slot) || !target->Commit()) return ExportResult::Failed;
  return ExportResult::Exported;
}

}  // namespace talvo::archive
