#include "library/library_list.h"

#include "core/library_file.h"
#include "core/node_lock_guard.h"
#include "core/text.h"
#include "platform/exit.h"

namespace talvo::library {

namespace {
// Four names fill a line of 80 columns.
constexpr std::size_t NameColumnWidth = 20;
}  // namespace

void ListLibraries(Host& host) {
  Console& console = host.console;
  console.WriteLine("The following LIBrary files are available: ");
  console.WriteLine();
  const std::vector<FoundEntry> found = host.fs.Search(LibraryFilePattern, SearchKind::AnyAttributes);
  if (found.empty()) {
    console.WriteLine("Sorry, no LIBrary files located.");
    EndProgram(0);
  }
  for (const FoundEntry& entry : found) {
    // A directory is no library file (DOS reports its size as 0 and skips it).
    if (entry.isDirectory) continue;
    if (entry.size == 0) {
      // Emptied library files go, unless another program wrote one meanwhile.
      NodeLockGuard lock(host);
      if (host.fs.FileSize(entry.name) == 0) host.fs.Delete(entry.name);
      continue;
    }
    console.SetForeground(colour::White);
    console.Write(PadRight(UpperCase(entry.name), NameColumnWidth));
  }
  console.SetForeground(colour::LightGrey);
  console.WriteLine();
  console.WriteLine();
}

}  // namespace talvo::library
