#include "platform/directory_index.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/file_system.h"
#include "platform/host.h"
#include "tests/support/test_support.h"

namespace talvo {
namespace {

// Moves the directory's modification time on, as another process's change
// in a later tick of the clock would.
void TouchDirectory(const std::string& dir, int secondsAhead) {
  struct stat info;
  ASSERT_EQ(::stat(dir.c_str(), &info), 0);
  timespec times[2] = {info.st_atim, info.st_mtim};
  times[1].tv_sec += secondsAhead;
  ASSERT_EQ(::utimensat(AT_FDCWD, dir.c_str(), times, 0), 0);
}

class DirectoryIndexTest : public test::TempDirTest {};

TEST_F(DirectoryIndexTest, FindsTheFirstMatchInByteOrderAndSeesOutsideChanges) {
  DirectoryIndex index;
  test::WriteFile("abc.txt", "");
  test::WriteFile("ABC.txt", "");
  EXPECT_EQ(index.FindIgnoringCase(".", "Abc.TXT"), "ABC.txt");
  EXPECT_EQ(index.FindIgnoringCase(".", "none"), "");
  EXPECT_EQ(index.Scans(), 1);

  test::WriteFile("late.flo", "");  // written behind the index's back
  TouchDirectory(".", 10);
  EXPECT_EQ(index.FindIgnoringCase(".", "LATE.FLO"), "late.flo");
  EXPECT_EQ(index.Scans(), 2);
}

TEST_F(DirectoryIndexTest, OwnChangesKeepTheListingCurrent) {
  FileSystem& fs = HostFileSystem();
  DirectoryIndex& index = HostDirectoryIndex();
  for (int i = 0; i < 100; ++i) test::WriteFile(std::to_string(1000 + i) + ".FLS", "m");
  test::WriteFile("mixed.hlo", "held");
  ASSERT_TRUE(fs.FileExists("MIXED.HLO"));
  const int scansBefore = index.Scans();
  for (int i = 0; i < 100; ++i) {
    const std::string base = std::to_string(1000 + i);
    ASSERT_FALSE(fs.FileExists(base + ".HLO"));
    ASSERT_TRUE(fs.Rename(base + ".FLS", base + ".HLO"));
    auto replacement = fs.Replace(base + ".FLO");
    ASSERT_TRUE(replacement && replacement->WriteLine(base) && replacement->Commit());
  }
  // One listing serves the whole run, and it stays right.
  EXPECT_LE(index.Scans() - scansBefore, 1);
  EXPECT_EQ(fs.HostPath("1000.hlo"), "1000.HLO");
  EXPECT_EQ(fs.HostPath("1000.fls"), "1000.fls");
  EXPECT_EQ(fs.HostPath("Mixed.Hlo"), "mixed.hlo");
  ASSERT_TRUE(fs.Delete("MIXED.HLO"));
  EXPECT_FALSE(fs.FileExists("mixed.HLO"));
}

// Names that differ only in letter case come and go through our own changes;
// the first in byte order is found each time.
TEST_F(DirectoryIndexTest, CaseVariantsComeAndGo) {
  FileSystem& fs = HostFileSystem();
  for (const char* name : {"Node.Hlo", "NODE.HLO", "node.hlo"}) test::WriteFile(name, "");
  EXPECT_EQ(fs.HostPath("nOdE.hLo"), "NODE.HLO");  // the listing is read here
  ASSERT_TRUE(fs.Delete("NODE.HLO"));
  EXPECT_EQ(fs.HostPath("nOdE.hLo"), "Node.Hlo");
  ASSERT_TRUE(fs.Rename("Node.Hlo", "NODE.FLS"));
  EXPECT_EQ(fs.HostPath("nOdE.hLo"), "node.hlo");
  EXPECT_EQ(fs.HostPath("node.fls"), "NODE.FLS");
  ASSERT_TRUE(fs.Delete("node.hlo"));
  EXPECT_EQ(fs.HostPath("nOdE.hLo"), "nOdE.hLo");
  EXPECT_FALSE(fs.FileExists("NODE.HLO"));
}

// A replacement is one change of the directory: a name looked up between
// replacements is found or missed rightly without reading the directory again.
TEST_F(DirectoryIndexTest, ReplacementsKeepTheListingCurrent) {
  FileSystem& fs = HostFileSystem();
  DirectoryIndex& index = HostDirectoryIndex();
  test::WriteFile("node.flo", "old");
  ASSERT_FALSE(fs.FileExists("NODE.HLO"));
  const int scansBefore = index.Scans();
  for (int i = 0; i < 20; ++i) {
    auto replacement = fs.Replace("NODE.FLO");
    ASSERT_TRUE(replacement && replacement->WriteLine("line"));
    if (i % 2 == 0) {
      ASSERT_TRUE(replacement->Commit());
    }  // else given up: its temporary file goes again
    EXPECT_FALSE(fs.FileExists("NODE.HLO"));
    EXPECT_EQ(fs.HostPath("NODE.FLO"), "node.flo");
  }
  EXPECT_LE(index.Scans() - scansBefore, 1);
  test::WriteFile("late.hlo", "outside");  // behind the index's back, later
  TouchDirectory(".", 10);
  EXPECT_TRUE(fs.FileExists("LATE.HLO"));
}

// What a lookup found current within one operation is not trusted by the
// next: a change behind the index's back between two renames is seen.
TEST_F(DirectoryIndexTest, NoListingIsTrustedFromAnEarlierOperation) {
  FileSystem& fs = HostFileSystem();
  for (const char* name : {"A.FLS", "B.FLS"}) test::WriteFile(name, "mail");
  ASSERT_TRUE(fs.Rename("A.FLS", "A.HLO"));  // the listing is read for A.HLO
  test::WriteFile("b.hlo", "outside");
  TouchDirectory(".", 10);
  EXPECT_FALSE(fs.Rename("B.FLS", "B.HLO")) << "b.hlo is there already";
  EXPECT_EQ(test::ReadFile("b.hlo"), "outside");
  EXPECT_TRUE(fs.FileExists("B.FLS"));

  DirectoryIndex index;
  index.BeginOperation();
  EXPECT_EQ(index.FindIgnoringCase(".", "c.hlo"), "");
  EXPECT_TRUE(index.BeforeChange("./C.HLO").wasCurrent);
  index.EndOperation();
  test::WriteFile("c.hlo", "outside");
  TouchDirectory(".", 20);
  index.BeginOperation();
  EXPECT_FALSE(index.BeforeChange("./C.HLO").wasCurrent);
  index.EndOperation();
  EXPECT_EQ(index.FindIgnoringCase(".", "C.HLO"), "c.hlo");
}

// Within a batch the listing and the looks at paths are taken as they were
// found, with the batch's own changes; after it the directory is looked at
// again.
TEST_F(DirectoryIndexTest, ABatchSeesItsOwnChangesAndOutsideOnesAfterItEnds) {
  FileSystem& fs = HostFileSystem();
  DirectoryIndex& index = HostDirectoryIndex();
  for (int i = 0; i < 20; ++i) test::WriteFile(std::to_string(100 + i) + ".FLS", "m");
  {
    const FileBatch batch(fs);
    const int scansBefore = index.Scans();
    for (int i = 0; i < 20; ++i) {
      const std::string base = std::to_string(100 + i);
      ASSERT_TRUE(fs.FileExists(base + ".FLS"));
      ASSERT_TRUE(fs.Rename(base + ".FLS", base + ".hlo"));
      EXPECT_FALSE(fs.FileExists(base + ".FLS")) << base;
      EXPECT_TRUE(fs.FileExists(base + ".HLO")) << base << " found under any letter case";
      auto replacement = fs.Replace(base + ".FLO");
      ASSERT_TRUE(replacement && replacement->WriteLine(base) && replacement->Commit());
      std::string bytes;
      ASSERT_TRUE(fs.ReadFile(base + ".FLO", bytes));
      EXPECT_EQ(bytes, base + "\r\n");
      ASSERT_TRUE(fs.Delete(base + ".FLO"));
      EXPECT_FALSE(fs.FileExists(base + ".FLO")) << base;
    }
    EXPECT_LE(index.Scans() - scansBefore, 1);
  }
  test::WriteFile("late.flo", "outside");
  TouchDirectory(".", 10);
  EXPECT_EQ(fs.HostPath("LATE.FLO"), "late.flo");
  EXPECT_TRUE(fs.FileExists("Late.Flo"));
}

// A wildcard search that reads the whole directory leaves its names to the
// lookups by name that follow: the directory is not read again for them.
TEST_F(DirectoryIndexTest, ASearchServesTheLookupsThatFollow) {
  FileSystem& fs = HostFileSystem();
  DirectoryIndex& index = HostDirectoryIndex();
  for (const char* name : {"kivran.raw", "A.FLO", "b.flo"}) test::WriteFile(name, "x");
  TouchDirectory(".", 30);
  const int scansBefore = index.Scans();
  EXPECT_EQ(fs.Search("*.FLO", SearchKind::AnyNames).size(), 2u);
  EXPECT_EQ(index.Scans() - scansBefore, 1) << "the search's reading is kept";
  EXPECT_EQ(fs.HostPath("KIVRAN.RAW"), "kivran.raw");
  EXPECT_EQ(fs.HostPath("B.FLO"), "b.flo");
  EXPECT_EQ(fs.HostPath("NONE.TXT"), "NONE.TXT");
  EXPECT_EQ(index.Scans() - scansBefore, 1);
  // Changed behind its back, the directory is read again.
  test::WriteFile("c.flo", "x");
  TouchDirectory(".", 40);
  EXPECT_EQ(fs.HostPath("C.FLO"), "c.flo");
}

}  // namespace
}  // namespace talvo
