#include "archive/archive_files.h"

#include <algorithm>

#include "core/node_files.h"
#include "core/text.h"
#include "platform/file_system.h"

namespace talvo::archive {

std::string ArchiveDirectoryOf(std::string_view kivranArea) {
  return AreaPrefix(kivranArea) + "ARCHIVE";
}

std::string ArchiveNameOf(long number) { return std::to_string(number) + ".MSG"; }

std::string ArchiveFileName(std::string_view directory, long number) {
  return std::string(directory) + "\\" + ArchiveNameOf(number);
}

long ArchiveNumberOfName(std::string_view name) {
  const std::string upper = UpperCase(name);
  const std::size_t dot = upper.find('.');
  if (dot == std::string::npos || upper.substr(dot) != ".MSG") return 0;
  if (dot == 0 || dot > 8 || upper[0] == '0') return 0;
  long number = 0;
  for (std::size_t i = 0; i < dot; ++i) {
    if (upper[i] < '0' || upper[i] > '9') return 0;
    number = number * 10 + (upper[i] - '0');
  }
  return number;
}

long ArchiveScan::NextAbove(long n) const {
  const auto found = std::upper_bound(numbers.begin(), numbers.end(), n);
  return found == numbers.end() ? 0 : *found;
}

long ArchiveScan::NextBelow(long n) const {
  const auto found = std::lower_bound(numbers.begin(), numbers.end(), n);
  return found == numbers.begin() ? 0 : *(found - 1);
}

ArchiveScan ScanArchive(Host& host, std::string_view directory) {
  ArchiveScan scan;
  for (const FoundEntry& entry :
       host.fs.Search(std::string(directory) + "\\*.MSG", SearchKind::OrdinaryFileNames)) {
    const long number = ArchiveNumberOfName(entry.name);
    if (number > 0) scan.numbers.push_back(number);
  }
  std::sort(scan.numbers.begin(), scan.numbers.end());
  // "3.MSG" and "3.msg" are one number.
  scan.numbers.erase(std::unique(scan.numbers.begin(), scan.numbers.end()), scan.numbers.end());
  scan.count = static_cast<long>(scan.numbers.size());
  if (scan.count > 0) {
    scan.lowest = scan.numbers.front();
    scan.highest = scan.numbers.back();
  }
  return scan;
}

}  // namespace talvo::archive
