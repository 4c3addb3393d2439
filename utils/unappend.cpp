// Unappend (U): a file of Flash Messages joined by "[END]" lines is split into
// free library slots, each message with its "[END]" line. The file itself is
// left unchanged, so nothing is lost when the library fills up.

#include "core/flash_message.h"
#include "core/message_library.h"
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
  std::optional<int> slot = FindFreeSlot(run.host);
  if (!slot) return libraryFull();

  std::string line;
  bool more = input->ReadLine(line, CopyLineLength);
  while (more) {
    slot = FindFreeSlot(run.host, *slot);
    if (!slot) return libraryFull();
    auto work = fs.Create(WorkFile);
    if (!work) return;
    bool endCopied = false;
    while (!endCopied && more) {
      work->WriteLine(line);
      endCopied = EndsMessage(line);
      more = input->ReadLine(line, CopyLineLength);
    }
    run.Line();
    const bool closed = work->Close();
    // The lines after the last "[END]" line are no message of their own; they
    // stay behind in the work file.
    if (!endCopied || !closed) return;
    const std::string name = SlotName(*slot);
    run.Write("Creating: " + name + "... ");
    if (!fs.Rename(WorkFile, name, true)) return;
    ++*slot;
  }
}

}  // namespace talvo::utils
