#pragma once
// The archive directory and its files: the Kivran area followed by "ARCHIVE",
// holding one message per file named by a decimal number without leading
// zeros (1 to 8 digits) and ".MSG".

#include <string>
#include <string_view>
#include <vector>

#include "platform/host.h"

namespace talvo::archive {

// Archive numbers run up to 8 digits.
constexpr long HighestArchiveNumber = 99999999;

// "C:\MAIL\" gives "C:\MAIL\ARCHIVE"; a "\" is put between when the area
// lacks one.
std::string ArchiveDirectoryOf(std::string_view kivranArea);

// 3 gives "3.MSG", the name within the archive directory.
std::string ArchiveNameOf(long number);

// "C:\MAIL\ARCHIVE" and 3 give "C:\MAIL\ARCHIVE\3.MSG".
std::string ArchiveFileName(std::string_view directory, long number);

// The number of a name "3.MSG" (any letter case), or 0 when the part before
// the "." is not a number of 1 to 8 digits without leading zeros: such a file
// is not one the archive could ever open by its number.
long ArchiveNumberOfName(std::string_view name);

// What a scan of the archive found: the numbers in ascending order.
struct ArchiveScan {
  std::vector<long> numbers;
  long highest = 0;
  long lowest = 0;
  long count = 0;

  bool Empty() const { return count == 0 || highest == 0; }
  // The lowest number above n, or 0 when there is none.
  long NextAbove(long n) const;
  // The highest number below n, or 0 when there is none.
  long NextBelow(long n) const;
};

// Searches the directory for "*.MSG" and takes the numbered files.
ArchiveScan ScanArchive(Host& host, std::string_view directory);

}  // namespace talvo::archive
