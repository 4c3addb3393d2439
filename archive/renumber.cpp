#include "archive/renumber.h"

#include <string>

namespace talvo::archive {

bool RenumberArchive(Host& host, std::string_view directory, ArchiveScan& scan) {
  Console& console = host.console;
  scan = ScanArchive(host, directory);
  bool whole = true;
  // The n-th number found becomes n: the first existing file above each
  // missing number moves down into it.
  long wanted = 1;
  for (const long number : scan.numbers) {
    if (number != wanted) {
      const std::string from = ArchiveFileName(directory, number);
      const std::string to = ArchiveFileName(directory, wanted);
      if (!host.fs.Rename(from, to)) {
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
  scan = ScanArchive(host, directory);
  return whole;
}

}  // namespace talvo::archive
