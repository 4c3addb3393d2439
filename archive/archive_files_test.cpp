#include "archive/archive_files.h"

#include <gtest/gtest.h>

#include "archive/archive_test_fixture.h"

namespace talvo::archive {
namespace {

TEST(ArchiveNames, DirectoryAndFileNames) {
  EXPECT_EQ(ArchiveDirectoryOf("C:\\MAIL\\"), "C:\\MAIL\\ARCHIVE");
  EXPECT_EQ(ArchiveDirectoryOf("C:\\MAIL"), "C:\\MAIL\\ARCHIVE");
  EXPECT_EQ(ArchiveFileName("C:\\MAIL\\ARCHIVE", 3), "C:\\MAIL\\ARCHIVE\\3.MSG");
  EXPECT_EQ(ArchiveFileName("C:\\MAIL\\ARCHIVE", 99999999), "C:\\MAIL\\ARCHIVE\\99999999.MSG");
}

TEST(ArchiveNames, OnlyNumbersTheArchiveCanOpenCount) {
  const struct {
    const char* name;
    long number;
  } cases[] = {{"1.MSG", 1},       {"12.msg", 12},    {"32001.MSG", 32001},
               {"99999999.MSG", 99999999},            {"0.MSG", 0},
               {"007.MSG", 0},     {"ABC.MSG", 0},    {"1A.MSG", 0},
               {".MSG", 0},        {"5.TXT", 0},      {"5", 0}};
  for (const auto& c : cases) EXPECT_EQ(ArchiveNumberOfName(c.name), c.number) << c.name;
}

class ArchiveScanTest : public ArchiveTest {};

TEST_F(ArchiveScanTest, LowestHighestAndCountBeyondSixteenBits) {
  Archived({40000, 2, 12345678, 700});
  WriteFile("ARCHIVE/NOTES.MSG", "x\r\n");
  WriteFile("ARCHIVE/9.TXT", "x\r\n");
  MakeDirectories("ARCHIVE/5.MSG");
  const ArchiveScan scan = ScanArchive(host, directory);
  EXPECT_EQ(scan.numbers, (std::vector<long>{2, 700, 40000, 12345678}));
  EXPECT_EQ(scan.lowest, 2);
  EXPECT_EQ(scan.highest, 12345678);
  EXPECT_EQ(scan.count, 4);
  EXPECT_EQ(scan.NextAbove(700), 40000);
  EXPECT_EQ(scan.NextAbove(12345678), 0);
  EXPECT_EQ(scan.NextBelow(40000), 700);
  EXPECT_EQ(scan.NextBelow(2), 0);

  Archived({});
  EXPECT_EQ(ScanArchive(host, area + "NOWHERE").count, 0);
  EXPECT_TRUE(ScanArchive(host, area + "NOWHERE").Empty());
}

TEST_F(ArchiveScanTest, AllNumbersAboveThirtyTwoThousand) {
  Archived({50000, 32001});
  const ArchiveScan scan = ScanArchive(host, directory);
  EXPECT_EQ(scan.lowest, 32001);
  EXPECT_EQ(scan.highest, 50000);
}

}  // namespace
}  // namespace talvo::archive
