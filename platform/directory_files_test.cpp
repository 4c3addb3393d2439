#include "platform/directory_files.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/directory_index.h"
#include "platform/posix_file_system.h"
#include "platform/testing/fake_environment.h"
#include "platform/testing/faulty_file_system.h"
#include "tests/support/test_support.h"

namespace talvo {
namespace {

using test::ListDirectory;
using test::ReadFile;
using test::WriteFile;
using Names = std::vector<std::string>;

// The same cases on the host's own directory files and on those made of the
// DOS paths of a file system that has no faster way (a faulty one passing
// everything on).
class DirectoryFilesTest : public test::TemporaryDirectoryTest,
                           public ::testing::WithParamInterface<bool> {
 protected:
  DirectoryFilesTest() {
    env_.Set("TALVO_DRIVE_C", temp_.path());
    test::MakeDirectories(temp_ / "ARCHIVE");
  }
  FileSystem& Fs() { return GetParam() ? static_cast<FileSystem&>(faulty_) : posix_; }
  std::unique_ptr<DirectoryFiles> Files() { return Fs().OpenDirectoryFiles("c:\\archive"); }
  std::string Archive(const std::string& name) const { return temp_ / ("ARCHIVE/" + name); }

  FakeEnvironment env_;
  PosixFileSystem posix_{env_};
  FaultyFileSystem faulty_{posix_};
};

TEST_P(DirectoryFilesTest, ANameInAnyLetterCaseIsTaken) {
  WriteFile(Archive("1.MSG"), "");
  WriteFile(Archive("2.msg"), "");
  WriteFile(Archive("3.mSg"), "");
  test::MakeDirectories(Archive("4.Msg"));
  WriteFile(Archive("NOTES.txt"), "");  // more letters than are tried form by form
  WriteFile(Archive("12"), "");
  const auto files = Files();
  const struct {
    const char* name;
    bool taken;
  } cases[] = {{"1.MSG", true},     {"1.msg", true},      {"2.MSG", true},  {"3.MSG", true},
               {"4.MSG", true},     {"5.MSG", false},     {"notes.TXT", true},
               {"NOTES.TEXT", false}, {"12", true},       {"13", false},
               {"..\\1.MSG", false}, {"A/1.MSG", false},  {"*.MSG", false}, {"", false}};
  for (const auto& c : cases) EXPECT_EQ(files->Taken(c.name), c.taken) << c.name;
}

TEST_P(DirectoryFilesTest, ANewFileIsWholeWhenItAppearsAndReplacesNothing) {
  const auto files = Files();
  auto file = files->CreateNew("7.MSG");
  ASSERT_NE(file, nullptr);
  EXPECT_TRUE(file->WriteLine("FIRST"));
  EXPECT_TRUE(ListDirectory(temp_ / "ARCHIVE").empty());
  EXPECT_TRUE(file->CommitNew());
  EXPECT_EQ(ReadFile(Archive("7.MSG")), "FIRST\r\n");
  EXPECT_TRUE(files->Taken("7.msg"));

  auto again = files->CreateNew("7.MSG");
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(again->WriteLine("SECOND"));
  EXPECT_FALSE(again->CommitNew());
  again.reset();
  EXPECT_EQ(ReadFile(Archive("7.MSG")), "FIRST\r\n");
  EXPECT_EQ(ListDirectory(temp_ / "ARCHIVE"), Names{"7.MSG"});
  EXPECT_EQ(files->CreateNew("..\\7.MSG"), nullptr);
}

TEST_P(DirectoryFilesTest, RenamesFindTheSourceInAnyCaseAndNeverReplace) {
  WriteFile(Archive("2.MSG"), "two");
  WriteFile(Archive("3.msg"), "three");
  WriteFile(Archive("5.MSG"), "five");
  WriteFile(Archive("1.Msg"), "one");
  const auto files = Files();
  EXPECT_TRUE(files->Rename("3.MSG", "4.MSG"));  // found as 3.msg
  EXPECT_FALSE(files->Rename("5.MSG", "1.MSG"));  // 1.Msg is there
  EXPECT_FALSE(files->Rename("5.MSG", "4.MSG"));
  EXPECT_FALSE(files->Rename("6.MSG", "7.MSG"));
  EXPECT_FALSE(files->Rename("5.MSG", "..\\5.MSG"));
  EXPECT_EQ(ListDirectory(temp_ / "ARCHIVE"), (Names{"1.Msg", "2.MSG", "4.MSG", "5.MSG"}));
  EXPECT_EQ(ReadFile(Archive("4.MSG")), "three");
  EXPECT_EQ(ReadFile(Archive("5.MSG")), "five");
  // The file system's own lookups see the renames.
  EXPECT_TRUE(Fs().FileExists("C:\\ARCHIVE\\4.msg"));
  EXPECT_FALSE(Fs().FileExists("C:\\ARCHIVE\\3.MSG"));
}

TEST_P(DirectoryFilesTest, RemovingFindsTheFileInAnyCaseButNoDirectory) {
  WriteFile(Archive("1.MSG"), "");
  WriteFile(Archive("2.msg"), "");
  test::MakeDirectories(Archive("3.MSG"));
  const auto files = Files();
  EXPECT_TRUE(files->Remove("1.MSG"));
  EXPECT_TRUE(files->Remove("2.MSG"));
  EXPECT_FALSE(files->Remove("2.MSG"));
  EXPECT_FALSE(files->Remove("3.MSG"));
  EXPECT_FALSE(files->Remove("..\\ARCHIVE"));
  EXPECT_EQ(ListDirectory(temp_ / "ARCHIVE"), Names{"3.MSG"});
  EXPECT_FALSE(Fs().FileExists("C:\\ARCHIVE\\2.MSG"));
}

TEST_P(DirectoryFilesTest, ListedRenamesStopAtTheFirstThatFails) {
  WriteFile(Archive("2.msg"), "two");
  WriteFile(Archive("3.MSG"), "three");
  WriteFile(Archive("5.MSG"), "five");
  WriteFile(Archive("4.MSG"), "four");
  EXPECT_FALSE(Fs().FileExists("C:\\ARCHIVE\\1.MSG"));  // a listing is kept
  const auto files = Files();
  EXPECT_EQ(files->RenameListed({{"2.msg", "1.MSG"}, {"3.MSG", "2.MSG"}, {"5.MSG", "4.MSG"},
                                 {"4.MSG", "3.MSG"}}),
            2u);
  EXPECT_EQ(ListDirectory(temp_ / "ARCHIVE"), (Names{"1.MSG", "2.MSG", "4.MSG", "5.MSG"}));
  EXPECT_EQ(ReadFile(Archive("1.MSG")), "two");
  EXPECT_TRUE(Fs().FileExists("C:\\ARCHIVE\\1.msg"));
  EXPECT_FALSE(Fs().FileExists("C:\\ARCHIVE\\3.MSG"));
  EXPECT_EQ(files->RenameListed({}), 0u);
}

INSTANTIATE_TEST_SUITE_P(HostAndDosPaths, DirectoryFilesTest, ::testing::Bool());

class PosixDirectoryFilesTest : public test::TemporaryDirectoryTest {
 protected:
  PosixDirectoryFilesTest() {
    env_.Set("TALVO_DRIVE_C", temp_.path());
    test::MakeDirectories(temp_ / "ARCHIVE");
  }
  FakeEnvironment env_;
  PosixFileSystem fs_{env_};
};

// A few new names in a directory of many files are looked at one by one:
// the directory is not read.
TEST_F(PosixDirectoryFilesTest, NewNamesDoNotReadTheDirectory) {
  for (int n = 1; n <= 300; ++n) WriteFile(temp_ / ("ARCHIVE/" + std::to_string(n) + ".MSG"), "");
  const auto files = fs_.OpenDirectoryFiles("C:\\ARCHIVE");
  const int scans = HostDirectoryIndex().Scans();
  EXPECT_TRUE(files->Taken("300.MSG"));
  EXPECT_FALSE(files->Taken("301.MSG"));
  auto file = files->CreateNew("301.MSG");
  ASSERT_NE(file, nullptr);
  EXPECT_TRUE(file->CommitNew());
  EXPECT_TRUE(files->Taken("301.msg"));
  EXPECT_EQ(HostDirectoryIndex().Scans(), scans);

  // Many renames in a row read it once.
  for (int n = 300; n >= 1; --n)
    ASSERT_TRUE(files->Rename(std::to_string(n) + ".MSG", std::to_string(n + 1000) + ".MSG"));
  EXPECT_EQ(HostDirectoryIndex().Scans(), scans + 1);
  EXPECT_EQ(ListDirectory(temp_ / "ARCHIVE").size(), 301u);
}

// A listing of the directory kept from before does not hide a new file,
// however soon after it comes.
TEST_F(PosixDirectoryFilesTest, LookupsSeeANewFileAtOnce) {
  WriteFile(temp_ / "ARCHIVE/1.MSG", "");
  const auto files = fs_.OpenDirectoryFiles("C:\\ARCHIVE");
  for (int n = 2; n <= 20; ++n) {
    const std::string name = std::to_string(n) + ".MSG";
    EXPECT_FALSE(fs_.FileExists("C:\\ARCHIVE\\" + std::to_string(n) + ".msg"));
    auto file = files->CreateNew(name);
    ASSERT_NE(file, nullptr);
    ASSERT_TRUE(file->CommitNew());
    EXPECT_TRUE(fs_.FileExists("C:\\ARCHIVE\\" + std::to_string(n) + ".msg")) << n;
  }
}

// Anything of the name counts, also what a search does not list.
TEST_F(PosixDirectoryFilesTest, ABrokenLinkIsTaken) {
  ASSERT_EQ(::symlink("NOWHERE", (temp_ / "ARCHIVE/9.msg").c_str()), 0);
  EXPECT_TRUE(fs_.OpenDirectoryFiles("C:\\ARCHIVE")->Taken("9.MSG"));
}

}  // namespace
}  // namespace talvo
