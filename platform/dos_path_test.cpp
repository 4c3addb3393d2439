#include "platform/dos_path.h"

#include <gtest/gtest.h>

#include "platform/posix_file_system.h"
#include "platform/testing/fake_environment.h"
#include "platform/testing/in_memory_directories.h"
#include "tests/support/test_support.h"

namespace talvo {
namespace {

using test::MakeDirectories;
using test::WriteFile;

TEST(SplitDosPath, TakesDriveRootAndComponentsApart) {
  const DosPathParts parts = SplitDosPath("c:\\KIVRAN/IN\\\\12345.FLS");
  EXPECT_EQ(parts.drive, 'C');
  EXPECT_TRUE(parts.rooted);
  EXPECT_EQ(parts.components, (std::vector<std::string>{"KIVRAN", "IN", "12345.FLS"}));

  const DosPathParts relative = SplitDosPath("D:MAIL\\");
  EXPECT_EQ(relative.drive, 'D');
  EXPECT_FALSE(relative.rooted);
  EXPECT_EQ(relative.components, std::vector<std::string>{"MAIL"});

  EXPECT_EQ(SplitDosPath("1:X").drive, 0);  // not a drive letter
}

// The mapping itself, on directories held in memory.
class MapDosPathTest : public ::testing::Test {
 protected:
  std::string Map(std::string_view dosPath, std::string_view current = "/node/kivran") {
    return MapDosPath(dosPath, [](char drive) { return drive == 'C' ? "/node" : ""; }, dirs_,
                      current);
  }
  InMemoryDirectories dirs_;
};

TEST_F(MapDosPathTest, DrivesRootsAndTheCurrentDirectory) {
  dirs_.Add("/node/kivran/KIVRAN.CFG");
  EXPECT_EQ(Map("C:\\KIVRAN\\KIVRAN.CFG"), "/node/kivran/KIVRAN.CFG");
  EXPECT_EQ(Map("KIVRAN.CFG"), "/node/kivran/KIVRAN.CFG");
  EXPECT_EQ(Map("D:\\TMP"), "/TMP") << "a drive without a root is the host root";
  EXPECT_EQ(Map("\\ETC\\X"), "/ETC/X");
  EXPECT_EQ(Map(""), "/node/kivran");
  EXPECT_EQ(Map("", ""), ".") << "the process's own current directory";
  EXPECT_EQ(Map("A.FLS", ""), "A.FLS");
}

TEST_F(MapDosPathTest, AnExactPathNeedsNoListing) {
  dirs_.Add("/node/kivran/12345.FLO");
  EXPECT_EQ(Map("C:\\KIVRAN\\12345.FLO"), "/node/kivran/12345.FLO");
  EXPECT_EQ(dirs_.listings(), 1) << "only the directory whose case differs is listed";
  EXPECT_EQ(Map("C:/kivran/12345.FLO"), "/node/kivran/12345.FLO");
  EXPECT_EQ(dirs_.listings(), 1);
}

TEST_F(MapDosPathTest, CaseFoldedMatchesFirstInByteOrderAndNewNamesAsGiven) {
  dirs_.Add("/node/kivran/Mail/b.flo");
  dirs_.Add("/node/kivran/mail/a.flo");
  EXPECT_EQ(Map("MAIL\\A.FLO"), "/node/kivran/Mail/A.FLO") << "\"Mail\" < \"mail\"";
  EXPECT_EQ(Map("mail\\A.FLO"), "/node/kivran/mail/a.flo") << "the exact name wins";
  EXPECT_EQ(Map("NOWHERE\\MAIL\\A.FLO"), "/node/kivran/NOWHERE/MAIL/A.FLO");
  EXPECT_EQ(Map(".\\MAIL\\..\\MAIL"), "/node/kivran/./Mail/../Mail") << "dots are not looked up";
}

TEST_F(MapDosPathTest, AnUnreadableDirectoryFindsOnlyExactNames) {
  dirs_.Add("/node/kivran/secret/KEY.TXT");
  dirs_.MakeUnreadable("/node/kivran/secret");
  EXPECT_EQ(Map("SECRET\\KEY.TXT"), "/node/kivran/secret/KEY.TXT");
  EXPECT_EQ(Map("SECRET\\key.txt"), "/node/kivran/secret/key.txt");
}

class HostPathTest : public test::TempDirTest {
 protected:
  FakeEnvironment env_;
  PosixFileSystem fs_{env_};
};

TEST_F(HostPathTest, DriveMapsToItsVariableOrTheRoot) {
  MakeDirectories("drive/srv/talvo");
  env_.Set("TALVO_DRIVE_C", temp_.path() + "/drive");
  EXPECT_EQ(fs_.HostPath("C:\\SRV\\TALVO\\KIVRAN.CFG"), temp_.path() + "/drive/srv/talvo/KIVRAN.CFG");
  EXPECT_EQ(fs_.HostPath("c:/srv"), temp_.path() + "/drive/srv");
  // Without a variable a drive is the host root.
  EXPECT_EQ(fs_.HostPath("E:\\TMP"), "/tmp");
  env_.Set("TALVO_DRIVE_E", "");
  EXPECT_EQ(fs_.HostPath("E:\\"), "/");
}

TEST_F(HostPathTest, AbsoluteAndRelativePaths) {
  MakeDirectories("kivran");
  EXPECT_EQ(fs_.HostPath("KIVRAN\\A.FLS"), "kivran/A.FLS");
  EXPECT_EQ(fs_.HostPath(""), ".");
  EXPECT_EQ(fs_.HostPath("\\"), "/");
  const std::string absolute = temp_.path() + "/kivran";
  std::string dosAbsolute = absolute;
  for (char& c : dosAbsolute)
    if (c == '/') c = '\\';
  EXPECT_EQ(fs_.HostPath(dosAbsolute + "\\"), absolute);
}

TEST_F(HostPathTest, ComponentsAreFoundCaseInsensitivelyAndNewNamesKept) {
  MakeDirectories("srv/Talvo/mail");
  WriteFile("srv/Talvo/mail/12345.flo", "");
  EXPECT_EQ(fs_.HostPath("SRV\\TALVO\\MAIL\\12345.FLO"), "srv/Talvo/mail/12345.flo");
  EXPECT_EQ(fs_.HostPath("srv/talvo/MAIL/NEW.FLS"), "srv/Talvo/mail/NEW.FLS");
  // Below a missing directory everything keeps the given name.
  EXPECT_EQ(fs_.HostPath("SRV\\NOWHERE\\MAIL"), "srv/NOWHERE/MAIL");
  EXPECT_EQ(fs_.HostPath("SRV\\.\\TALVO\\..\\TALVO"), "srv/./Talvo/../Talvo");
}

TEST_F(HostPathTest, ExactMatchWinsOtherwiseFirstInByteOrder) {
  WriteFile("kivran.cfg", "lower");
  WriteFile("Kivran.cfg", "mixed");
  WriteFile("KIVRAN.CFG", "upper");
  EXPECT_EQ(fs_.HostPath("kivran.cfg"), "kivran.cfg");
  EXPECT_EQ(fs_.HostPath("KIVRAN.CFG"), "KIVRAN.CFG");
  EXPECT_EQ(fs_.HostPath("KIVRAN.cfg"), "KIVRAN.CFG");  // "KIVRAN.CFG" < "Kivran.cfg" < "kivran.cfg"
  EXPECT_EQ(fs_.HostPath("kIVRAN.CFG"), "KIVRAN.CFG");
}

TEST_F(HostPathTest, OnlyAsciiLettersFoldCase) {
  WriteFile("\x84" "bc.txt", "");  // code page 437 a-umlaut
  EXPECT_EQ(fs_.HostPath("\x84" "BC.TXT"), "\x84" "bc.txt");
  EXPECT_EQ(fs_.HostPath("\x8e" "BC.TXT"), "\x8e" "BC.TXT");  // A-umlaut is another byte
}

TEST_F(HostPathTest, AWorkingDirectoryOfItsOwnLeavesTheProcessAlone) {
  MakeDirectories("node/Kivran/Inbound");
  WriteFile("node/Kivran/kivran.cfg", "config");
  PosixFileSystem fs{env_, temp_.path() + "/node"};
  EXPECT_EQ(fs.HostPath("KIVRAN\\KIVRAN.CFG"), temp_.path() + "/node/Kivran/kivran.cfg");
  ASSERT_TRUE(fs.ChangeDirectory("KIVRAN"));
  EXPECT_EQ(fs.CurrentDirectory(), temp_.path() + "/node/Kivran");
  EXPECT_EQ(fs_.CurrentDirectory(), temp_.path()) << "the process stays where it was";
  EXPECT_TRUE(fs.FileExists("KIVRAN.CFG"));
  ASSERT_EQ(fs.Search("*.CFG", SearchKind::OrdinaryFiles).size(), 1u);
  auto made = fs.Create("NEW.TXT");
  ASSERT_TRUE(made);
  EXPECT_TRUE(made->Close());
  EXPECT_TRUE(test::FileExists("node/Kivran/NEW.TXT"));
  EXPECT_FALSE(fs.ChangeDirectory("NOWHERE"));
  EXPECT_FALSE(fs.ChangeDirectory("KIVRAN.CFG")) << "a file is no directory";
  ASSERT_TRUE(fs.ChangeDirectory("INBOUND\\..\\INBOUND"));
  EXPECT_EQ(fs.CurrentDirectory(), temp_.path() + "/node/Kivran/Inbound");
}

TEST(EndsWithSeparator, AcceptsBothSeparators) {
  EXPECT_TRUE(EndsWithSeparator("C:\\KIVRAN\\"));
  EXPECT_TRUE(EndsWithSeparator("/srv/mail/"));
  EXPECT_FALSE(EndsWithSeparator("C:\\KIVRAN"));
  EXPECT_FALSE(EndsWithSeparator(""));
}

}  // namespace
}  // namespace talvo
