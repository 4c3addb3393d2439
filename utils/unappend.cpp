// Unappend (U): a file of Flash Messages joined by "[END]" lines is split into
// free library slots, each message with its "[END]" line. The file itself is
// left unchanged, so nothing is lost when the library fills up.

#include "core/flash_message.h"
#include "core/line_copy.h"
#include "core/message_library.h"
#include "core/node_lock_guard.h"
#include "utils/talvou_commands.h"

namespace talvo::utils {

namespace {

constexpr std::string_view WorkFile = "TEMP.TXT";

}  // namespace

void UnappendMessages(UtilityRun& run, std::string_view fileName) {
  FileSystem& fs = run.host.fs;
  auto input = fs.OpenText(fileName);
  if (!input) return;
  const auto libraryFull = [&run] { run.Line("No positions available in the library."); };
  std::optional<int> slot = 1;
  {
    NodeLockGuard lock(run.host);
    if (!FindFreeSlot(run.host)) return libraryFull();
  }

  // Lines go into the slots whole.
  LinePieces lines(*input);
  bool more = lines.Next();
  while (more) {
    // One message at a time under the node lock: the free slot, the work
    // file and the rename into the slot.
    NodeLockGuard lock(run.host);
    slot = FindFreeSlot(run.host, *slot);
    if (!slot) return libraryFull();
    auto work = fs.Create(WorkFile);
    if (!work) return;
    bool endCopied = false;
    while (!endCopied && more) {
      endCopied = EndsMessage(lines.head());
      lines.WriteLine(*work);
      more = lines.Next();
    }
    run.Line();
    const bool closed = work->Close();
    // The lines after the last "[END]" line are no message of their own; they
    // stay behind in the work file.
    if (!endCopied || !closed) return;
    run.Write("Creating: " + SlotName(*slot) + "... ");
    // The rename never replaces: a slot that a program outside the node lock
    // made meanwhile sends the message on to the next free one.
    while (!fs.Rename(WorkFile, SlotName(*slot))) {
      if (!SlotTaken(run.host, *slot)) return;
      slot = FindFreeSlot(run.host, *slot + 1);
      if (!slot) return libraryFull();
    }
    ++*slot;
  }
}

}  // namespace talvo::utils
