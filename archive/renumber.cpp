#include "archive/renumber.h"

#include <memory>
#include <string>

#include "core/node_lock_guard.h"
#include "platform/directory_files.h"

namespace talvo::archive {

namespace {
constexpr int RenamesPerLock = 200;
}  // namespace

bool RenumberArchive(Host& host, std::string_view directory, ArchiveScan& scan) {
  Console& console = host.console;
  // The scan and the renames go under the node lock, a batch of renames at a
  // time, so that another program never waits long. A file that another
  // program took away or put in the way between two batches stops the
  // renumbering, since no rename replaces a file.
  // The files are renamed within the directory, which is looked up once.
  const auto files = host.fs.OpenDirectoryFiles(directory);
  auto lock = std::make_unique<NodeLockGuard>(host);
  int renamedUnderLock = 0;
  scan = ScanArchive(host, directory);
  bool whole = true;
  // The n-th number found becomes n: the first existing file above each
  // missing number moves down into it.
  long wanted = 1;
  for (const long number : scan.numbers) {
    if (number != wanted) {
      if (renamedUnderLock == RenamesPerLock) {
        lock.reset();
        lock = std::make_unique<NodeLockGuard>(host);
        renamedUnderLock = 0;
      }
      ++renamedUnderLock;
      const std::string from = ArchiveFileName(directory, number);
      const std::string to = ArchiveFileName(directory, wanted);
      if (!files->Rename(ArchiveNameOf(number), ArchiveNameOf(wanted))) {
        console.WriteLine();
        console.SetForeground(colour::LightRed);
        console.Write("Unable to rename " + from + " to " + to + " - renumbering stopped.");
        console.SetForeground(colour::LightGrey);
        console.WriteLine();
        whole = false;
        break;
      }
      console.Write("\r");
      console.SetForeground(colour::Green);
      console.Write("Moving: " + from + " to " + to);
      console.SetForeground(colour::LightGrey);
    }
    ++wanted;
  }
  lock.reset();
  scan = ScanArchive(host, directory);
  return whole;
}

}  // namespace talvo::archive
