#include "platform/dos_path.h"

#include <gtest/gtest.h>

#include "platform/posix_file_system.h"
#include "platform/testing/fake_environment.h"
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

TEST(EndsWithSeparator, AcceptsBothSeparators) {
  EXPECT_TRUE(EndsWithSeparator("C:\\KIVRAN\\"));
  EXPECT_TRUE(EndsWithSeparator("/srv/mail/"));
  EXPECT_FALSE(EndsWithSeparator("C:\\KIVRAN"));
  EXPECT_FALSE(EndsWithSeparator(""));
}

}  // namespace
}  // namespace talvo
