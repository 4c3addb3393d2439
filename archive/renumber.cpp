#include "archive/renumber.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/node_lock_guard.h"
#include "platform/directory_files.h"

namespace talvo::archive {

namespace {

constexpr std::size_t RenamesPerLock = 200;

// The archive as one read of its directory finds it: the files by number,
// each under its name as it is there, and the numbers that something else
// holds in some letter case (a directory, a second file of the number), so
// that a file moved onto them would be a second entry of one DOS name.
struct ArchiveListing {
  std::vector<std::pair<long, std::string>> files;  // ascending numbers
  std::vector<long> held;                           // ascending
};

ArchiveListing ListArchive(Host& host, std::string_view directory) {
  std::vector<std::pair<long, FoundEntry>> entries;
  for (FoundEntry& entry :
       host.fs.Search(std::string(directory) + "\\*.MSG", SearchKind::AnyNames)) {
    const long number = ArchiveNumberOfName(entry.name);
    if (number > 0) entries.emplace_back(number, std::move(entry));
  }
  // By number, and the names of one number in byte order: the first is the
  // one its DOS name refers to.
  std::sort(entries.begin(), entries.end(),
            [](const auto& a, const auto& b) {
              return a.first != b.first ? a.first < b.first : a.second.name < b.second.name;
            });
  ArchiveListing listing;
  for (auto& [number, entry] : entries) {
    const bool numberTaken = !listing.files.empty() && listing.files.back().first == number;
    if (entry.isDirectory || numberTaken) {
      if (listing.held.empty() || listing.held.back() != number) listing.held.push_back(number);
    } else {
      listing.files.emplace_back(number, std::move(entry.name));
    }
  }
  return listing;
}

void ShowFailedRename(Console& console, const std::string& from, const std::string& to) {
  console.WriteLine();
  console.SetForeground(colour::LightRed);
  console.Write("Unable to rename " + from + " to " + to + " - renumbering stopped.");
  console.SetForeground(colour::LightGrey);
  console.WriteLine();
}

void ShowMove(Console& console, const std::string& from, const std::string& to) {
  console.Write("\r");
  console.SetForeground(colour::Green);
  console.Write("Moving: " + from + " to " + to);
  console.SetForeground(colour::LightGrey);
}

}  // namespace

bool RenumberArchive(Host& host, std::string_view directory, ArchiveScan& scan) {
  Console& console = host.console;
  // The files are renamed within the directory, which is looked up once.
  const auto files = host.fs.OpenDirectoryFiles(directory);
  // The listing and the renames go under the node lock, a batch of renames
  // at a time, so that another program never waits long. The programs of
  // the node only ever add a file under its own number, which a rename never
  // replaces: the renumbering then stops.
  auto lock = std::make_unique<NodeLockGuard>(host);
  const ArchiveListing listing = ListArchive(host, directory);
  // The n-th number found becomes n: the first existing file above each
  // missing number moves down into it. A file above another number is never
  // in the way of one below it.
  struct Move {
    long from;
    long to;
  };
  std::vector<Move> moves;
  DirectoryFiles::Renames renames;
  long wanted = 1;
  for (const auto& [number, name] : listing.files) {
    if (number != wanted) {
      moves.push_back({number, wanted});
      renames.emplace_back(name, ArchiveNameOf(wanted));
    }
    ++wanted;
  }
  bool whole = true;
  for (std::size_t first = 0; first < moves.size() && whole; first += RenamesPerLock) {
    if (first > 0) {
      lock.reset();
      lock = std::make_unique<NodeLockGuard>(host);
    }
    const std::size_t end = std::min(moves.size(), first + RenamesPerLock);
    // A move onto a number held in another letter case is not made.
    std::size_t last = end;
    for (std::size_t i = first; i < end && last == end; ++i)
      if (std::binary_search(listing.held.begin(), listing.held.end(), moves[i].to)) last = i;
    const DirectoryFiles::Renames batch(renames.begin() + static_cast<std::ptrdiff_t>(first),
                                        renames.begin() + static_cast<std::ptrdiff_t>(last));
    const std::size_t made = first + files->RenameListed(batch);
    for (std::size_t i = first; i < made; ++i)
      ShowMove(console, ArchiveFileName(directory, moves[i].from),
               ArchiveFileName(directory, moves[i].to));
    if (made < end) {
      ShowFailedRename(console, ArchiveFileName(directory, moves[made].from),
                       ArchiveFileName(directory, moves[made].to));
      whole = false;
    }
  }
  lock.reset();
  scan = ScanArchive(host, directory);
  return whole;
}

}  // namespace talvo::archive
