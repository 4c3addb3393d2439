#include "platform/posix_file_system.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/testing/fake_environment.h"
#include "tests/support/test_support.h"

namespace talvo {
namespace {

using test::FileModeBits;
using test::ListDirectory;
using test::ReadFile;
using test::WriteFile;

class FileSystemTest : public test::TempDirTest {
 protected:
  FakeEnvironment env_;
  PosixFileSystem fs_{env_};
};

TEST_F(FileSystemTest, HostPathsInTheirDosForm) {
  test::MakeDirectories("node/KIVRAN");
  test::MakeDirectories("node/other");
  ASSERT_EQ(::symlink("node", "link"), 0);
  env_.Set("TALVO_DRIVE_C", temp_ / "link");  // a link to the drive names it too
  env_.Set("TALVO_DRIVE_D", temp_ / "node/KIVRAN");
  EXPECT_EQ(fs_.DosPathOf(temp_ / "node/KIVRAN"), "D:\\");
  EXPECT_EQ(fs_.DosPathOf(temp_ / "node/KIVRAN/7200.TVP"), "D:\\7200.TVP");
  EXPECT_EQ(fs_.DosPathOf(temp_ / "node/other"), "C:\\other");
  // Outside every mapping, a drive without one stands for "/".
  EXPECT_EQ(fs_.DosPathOf("/usr/lib"), "E:\\usr\\lib");
  EXPECT_EQ(fs_.HostPath("E:\\usr\\lib"), "/usr/lib");
  env_.Set("TALVO_DRIVE_C", "");
  EXPECT_EQ(fs_.DosPathOf("/usr/lib"), "C:\\usr\\lib");
}

// Scratch files and the log are not written through a symbolic link.
TEST_F(FileSystemTest, CreateAndAppendDoNotFollowLinks) {
  WriteFile("OUTSIDE.TXT", "keep");
  ASSERT_EQ(::symlink("OUTSIDE.TXT", "TEMP.TXT"), 0);
  ASSERT_EQ(::symlink("OUTSIDE.TXT", "TALVO.LOG"), 0);
  EXPECT_EQ(fs_.Create("TEMP.TXT"), nullptr);
  EXPECT_EQ(fs_.Append("TALVO.LOG"), nullptr);
  EXPECT_EQ(fs_.Create("TALVO.LOG", FileMode::OwnerOnly), nullptr);
  EXPECT_EQ(ReadFile("OUTSIDE.TXT"), "keep");
  const std::vector<FoundEntry> found = fs_.Search("*.TXT", SearchKind::OrdinaryFiles);
  ASSERT_EQ(found.size(), 2u);
  EXPECT_FALSE(found[0].isLink);  // OUTSIDE.TXT
  EXPECT_TRUE(found[1].isLink);   // TEMP.TXT
  EXPECT_TRUE(fs_.Search("TEMP.TXT", SearchKind::OrdinaryFiles).at(0).isLink);
}

TEST_F(FileSystemTest, ExistenceAndSize) {
  WriteFile("kivran.idx", "12345");
  test::MakeDirectories("ARCHIVE");
  EXPECT_TRUE(fs_.FileExists("KIVRAN.IDX"));
  EXPECT_FALSE(fs_.FileExists("ARCHIVE"));
  EXPECT_TRUE(fs_.DirectoryExists("archive\\"));
  EXPECT_FALSE(fs_.DirectoryExists("KIVRAN.IDX"));
  EXPECT_EQ(fs_.FileSize("KIVRAN.IDX"), 5);
  EXPECT_EQ(fs_.FileSize("ARCHIVE"), -1);
  EXPECT_EQ(fs_.FileSize("MISSING"), -1);
}

TEST_F(FileSystemTest, CreateWritesCrLfLinesAndTruncates) {
  WriteFile("TALVO.EVT", "old content that is longer");
  auto writer = fs_.Create("talvo.evt");
  ASSERT_NE(writer, nullptr);
  EXPECT_TRUE(writer->WriteLine("ONE"));
  EXPECT_TRUE(writer->Write("\xc4"));
  EXPECT_TRUE(writer->Close());
  EXPECT_EQ(ReadFile("TALVO.EVT"), "ONE\r\n\xc4");
  EXPECT_EQ(ListDirectory(), std::vector<std::string>{"TALVO.EVT"});
  EXPECT_EQ(fs_.Create("NOWHERE\\X.TXT"), nullptr);
}

TEST_F(FileSystemTest, OwnerOnlyFilesAreMode0600EvenWhenTheyExisted) {
  WriteFile("KIVRAN.CFG", "old");
  ::chmod("KIVRAN.CFG", 0644);
  auto created = fs_.Create("KIVRAN.CFG", FileMode::OwnerOnly);
  ASSERT_NE(created, nullptr);
  ASSERT_TRUE(created->Close());
  EXPECT_EQ(FileModeBits("KIVRAN.CFG"), 0600);

  WriteFile("KIVRAN.RAW", "old");
  ::chmod("KIVRAN.RAW", 0644);
  auto replaced = fs_.Replace("KIVRAN.RAW", FileMode::OwnerOnly);
  ASSERT_NE(replaced, nullptr);
  ASSERT_TRUE(replaced->Write("new"));
  ASSERT_TRUE(replaced->Commit());
  EXPECT_EQ(FileModeBits("KIVRAN.RAW"), 0600);
}

TEST_F(FileSystemTest, AppendNeedsAnExistingFile) {
  EXPECT_EQ(fs_.Append("TALVO.LOG"), nullptr);
  EXPECT_FALSE(test::FileExists("TALVO.LOG"));
  WriteFile("talvo.log", "A\r\n");
  auto writer = fs_.Append("TALVO.LOG");
  ASSERT_NE(writer, nullptr);
  EXPECT_TRUE(writer->WriteLine("B"));
  EXPECT_TRUE(writer->Close());
  EXPECT_EQ(ReadFile("talvo.log"), "A\r\nB\r\n");
}

TEST_F(FileSystemTest, FailedWriteStaysFailedAndCloseReportsIt) {
  if (::access("/dev/full", W_OK) != 0)
    GTEST_SKIP() << "no /dev/full";
  auto writer = fs_.Create("/dev/full");
  ASSERT_NE(writer, nullptr);
  // Small writes are buffered; the failure shows at the latest on Flush.
  writer->Write("x");
  EXPECT_FALSE(writer->Flush());
  EXPECT_TRUE(writer->Failed());
  EXPECT_FALSE(writer->Write("y"));
  EXPECT_FALSE(writer->Close());

  auto big = fs_.Create("/dev/full");
  ASSERT_NE(big, nullptr);
  EXPECT_FALSE(big->Write(std::string(100000, 'z')));  // too big to buffer
  EXPECT_FALSE(big->Close());
}

TEST_F(FileSystemTest, ReplacementLeavesTheOldFileUntilCommit) {
  WriteFile("12345.FLO", "OLD\r\n");
  ::chmod("12345.FLO", 0640);
  {
    auto replacement = fs_.Replace("12345.flo");
    ASSERT_NE(replacement, nullptr);
    ASSERT_TRUE(replacement->WriteLine("NEW"));
    ASSERT_TRUE(replacement->Flush());
    EXPECT_EQ(ReadFile("12345.FLO"), "OLD\r\n");
    // Dropped without Commit: the old file stays, the temporary file goes.
  }
  EXPECT_EQ(ReadFile("12345.FLO"), "OLD\r\n");
  EXPECT_EQ(ListDirectory(), std::vector<std::string>{"12345.FLO"});

  auto replacement = fs_.Replace("12345.FLO");
  ASSERT_NE(replacement, nullptr);
  ASSERT_TRUE(replacement->WriteLine("NEW"));
  EXPECT_TRUE(replacement->Commit());
  EXPECT_FALSE(replacement->Commit());
  replacement.reset();
  EXPECT_EQ(ReadFile("12345.FLO"), "NEW\r\n");
  EXPECT_EQ(FileModeBits("12345.FLO"), 0640) << "a rewritten file keeps its mode";
  EXPECT_EQ(ListDirectory(), std::vector<std::string>{"12345.FLO"});
}

TEST_F(FileSystemTest, ReplacementOfANewFileAndItsTemporaryName) {
  auto replacement = fs_.Replace("KIVRAN.TOC");
  ASSERT_NE(replacement, nullptr);
  // The temporary file is hidden from every 8.3 search while it exists:
  // unnamed where the host has such files, else under a hidden name.
  const std::vector<std::string> during = ListDirectory();
  EXPECT_LE(during.size(), 1u);
  for (const std::string& name : during) EXPECT_EQ(name[0], '.') << name;
  EXPECT_TRUE(fs_.Search("*.*", SearchKind::AnyAttributes).empty());
  ASSERT_TRUE(replacement->Write("TOC"));
  ASSERT_TRUE(replacement->Commit());
  EXPECT_EQ(ListDirectory(), std::vector<std::string>{"KIVRAN.TOC"});
  EXPECT_EQ(fs_.Replace("NOWHERE\\KIVRAN.TOC"), nullptr);
}

TEST_F(FileSystemTest, ReplacementsPutOnDiskFirstAreCommittedTogetherLater) {
  WriteFile("1.FLO", "OLD\r\n");
  WriteFile("3.FLO", "TAKEN\r\n");
  auto first = fs_.Replace("1.FLO");
  auto second = fs_.Replace("2.FLO");
  auto third = fs_.Replace("3.FLO");
  ASSERT_TRUE(first && second && third);
  for (FileReplacement* each : {first.get(), second.get(), third.get()}) {
    ASSERT_TRUE(each->WriteLine("NEW"));
    // On disk, and still nothing in place.
    ASSERT_TRUE(each->Close());
  }
  EXPECT_EQ(ReadFile("1.FLO"), "OLD\r\n");
  EXPECT_TRUE(first->Commit());
  EXPECT_TRUE(second->CommitNew());
  EXPECT_FALSE(third->CommitNew()) << "a new file never takes the place of one there";
  EXPECT_TRUE(fs_.FlushDirectoriesOf({"1.FLO", "2.FLO", ".\\3.FLO"}));
  first.reset();
  second.reset();
  third.reset();
  EXPECT_EQ(ReadFile("1.FLO"), "NEW\r\n");
  EXPECT_EQ(ReadFile("2.FLO"), "NEW\r\n");
  EXPECT_EQ(ReadFile("3.FLO"), "TAKEN\r\n");
  EXPECT_EQ(ListDirectory(), (std::vector<std::string>{"1.FLO", "2.FLO", "3.FLO"}));
  EXPECT_FALSE(fs_.FlushDirectoriesOf({"NOWHERE\\1.FLO"}));
}

TEST_F(FileSystemTest, RenameRefusesAnExistingTargetUnlessAsked) {
  WriteFile("HLO.TMP", "new");
  WriteFile("12345.hlo", "old");
  EXPECT_FALSE(fs_.Rename("HLO.TMP", "12345.HLO"));
  EXPECT_EQ(ReadFile("12345.hlo"), "old");
  EXPECT_TRUE(test::FileExists("HLO.TMP"));

  EXPECT_TRUE(fs_.Rename("HLO.TMP", "12345.HLO", true));
  EXPECT_EQ(ListDirectory(), std::vector<std::string>{"12345.hlo"});
  EXPECT_EQ(ReadFile("12345.hlo"), "new");

  EXPECT_TRUE(fs_.Rename("12345.HLO", "12345.FLO"));
  EXPECT_EQ(ListDirectory(), std::vector<std::string>{"12345.FLO"});
  EXPECT_FALSE(fs_.Rename("MISSING", "OTHER"));
}

TEST_F(FileSystemTest, DeleteCopyAndDirectories) {
  WriteFile("a.txt", std::string("\x00\x1a\r\n", 4) + std::string(200000, 'q'));
  EXPECT_TRUE(fs_.CopyFile("A.TXT", "B.TXT"));
  EXPECT_EQ(ReadFile("B.TXT"), ReadFile("a.txt"));
  EXPECT_FALSE(fs_.CopyFile("MISSING", "C.TXT"));
  EXPECT_FALSE(test::FileExists("C.TXT"));

  EXPECT_TRUE(fs_.Delete("B.TXT"));
  EXPECT_FALSE(fs_.Delete("B.TXT"));

  EXPECT_TRUE(fs_.MakeDirectory("ARCHIVE"));
  EXPECT_FALSE(fs_.MakeDirectory("archive"));  // same directory
  EXPECT_FALSE(fs_.Delete("ARCHIVE"));
  EXPECT_TRUE(fs_.ChangeDirectory("archive"));
  EXPECT_EQ(fs_.CurrentDirectory(), temp_.path() + "/ARCHIVE");
  EXPECT_TRUE(fs_.ChangeDirectory(".."));
  EXPECT_TRUE(fs_.RemoveDirectory("Archive"));
  EXPECT_FALSE(fs_.DirectoryExists("ARCHIVE"));

  const DriveSpace space = fs_.CurrentDriveSpace();
  EXPECT_GT(space.totalBytes, 0u);
  EXPECT_LE(space.freeBytes, space.totalBytes);
}

TEST_F(FileSystemTest, ReadFileAndOpenText) {
  WriteFile("msg.txt", "TO: ALL\r\nBODY\n");
  std::string bytes = "stale";
  ASSERT_TRUE(fs_.ReadFile("MSG.TXT", bytes));
  EXPECT_EQ(bytes, "TO: ALL\r\nBODY\n");
  EXPECT_FALSE(fs_.ReadFile("MISSING.TXT", bytes));

  auto reader = fs_.OpenText("MSG.TXT");
  ASSERT_NE(reader, nullptr);
  std::string line;
  ASSERT_TRUE(reader->ReadLine(line, 4));
  EXPECT_EQ(line, "TO: ");
  ASSERT_TRUE(reader->ReadLine(line));
  EXPECT_EQ(line, "BODY");
  EXPECT_FALSE(reader->ReadLine(line));

  test::MakeDirectories("DIR");
  EXPECT_EQ(fs_.OpenText("DIR"), nullptr);
  EXPECT_EQ(fs_.OpenText("MISSING.TXT"), nullptr);
}

// A name read from a file may hold a NUL byte; the host must not take it for
// the name before the NUL and so reach another file.
TEST_F(FileSystemTest, APathWithANulByteNamesNoFile) {
  WriteFile("00120034.HLO", "held mail\r\n");
  test::MakeDirectories("INBOUND");
  const std::string name("00120034.HLO\0.FLO", 17);
  EXPECT_FALSE(fs_.FileExists(name));
  EXPECT_EQ(fs_.FileSize(name), -1);
  EXPECT_TRUE(fs_.Search(name, SearchKind::AnyAttributes).empty());
  EXPECT_EQ(fs_.OpenText(name), nullptr);
  std::string bytes;
  EXPECT_FALSE(fs_.ReadFile(name, bytes));
  EXPECT_EQ(fs_.Create(name), nullptr);
  EXPECT_EQ(fs_.Append(name), nullptr);
  EXPECT_EQ(fs_.Replace(name), nullptr);
  EXPECT_FALSE(fs_.CopyFile("00120034.HLO", name));
  EXPECT_FALSE(fs_.Rename(name, "OTHER.FLS"));
  EXPECT_FALSE(fs_.Delete(name));
  const std::string directory("INBOUND\0X", 9);
  EXPECT_FALSE(fs_.DirectoryExists(directory));
  EXPECT_FALSE(fs_.ChangeDirectory(directory));
  EXPECT_FALSE(fs_.RemoveDirectory(directory));
  EXPECT_TRUE(fs_.Search(directory + "\\*.*", SearchKind::AnyAttributes).empty());
  EXPECT_EQ(ReadFile("00120034.HLO"), "held mail\r\n");
  EXPECT_TRUE(fs_.DirectoryExists("INBOUND"));
  EXPECT_EQ(ListDirectory(), (std::vector<std::string>{"00120034.HLO", "INBOUND"}));
}

}  // namespace
}  // namespace talvo
