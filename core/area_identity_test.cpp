// The routing reader's areas' check: two areas are the same when their texts
// are, or when both name one directory of the host.
#include <gtest/gtest.h>
#include <unistd.h>

#include "core/scramble.h"
#include "core/short_config.h"
#include "platform/exit.h"
#include "platform/posix_file_system.h"
#include "platform/testing/fake_host.h"
#include "tests/support/test_support.h"

namespace talvo {
namespace {

struct AreaCase {
  const char* what;
  std::vector<std::string> lines;  // of KIVRAN.CFG
  bool same;
};

class AreaIdentityTest : public test::TemporaryDirectoryTest {
 protected:
  void SetUp() override {
    test::MakeDirectories(temp_ / "node/KIVRAN/INBOUND");
    test::MakeDirectories(temp_ / "node/mail");
    ASSERT_EQ(::symlink("KIVRAN", (temp_ / "node/LINKED").c_str()), 0);
    fake.env.Set("TALVO_DRIVE_C", temp_ / "node");
    fake.env.Set("TALVO_DRIVE_D", temp_ / "node/KIVRAN");
    ASSERT_TRUE(fs.ChangeDirectory("C:\\KIVRAN"));
  }
  int Load(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += ScrambleLine(line) + "\r\n";
    test::WriteFile(temp_ / "node/KIVRAN/KIVRAN.CFG", text);
    return RunProgram([this] {
      LoadShortConfig(host, ShortConfigVariant::Routing);
      return 0;
    });
  }

  FakeHost fake;
  PosixFileSystem fs{fake.env, temp_.path()};  // moves its own current directory
  Host host{fs, fake.console, fake.clock, fake.env, fake.commands};
};

TEST_F(AreaIdentityTest, AreasThatNameOneDirectoryAreRefused) {
  const std::vector<AreaCase> cases{
      {"INBOUND missing: the current directory", {"FLASHAREA C:\\KIVRAN\\"}, true},
      {"INBOUND mistyped", {"FLASHAREA C:\\KIVRAN\\", "INBOUDN C:\\KIVRAN\\INBOUND\\"}, true},
      {"other separator", {"FLASHAREA C:\\KIVRAN\\", "INBOUND C:/KIVRAN/"}, true},
      {"other letter case", {"FLASHAREA C:\\KIVRAN\\", "INBOUND c:\\kivran"}, true},
      {"dot components", {"FLASHAREA C:\\KIVRAN\\", "INBOUND C:\\KIVRAN\\INBOUND\\..\\"}, true},
      {"a link to the Kivran area", {"FLASHAREA C:\\KIVRAN\\", "INBOUND C:\\LINKED\\"}, true},
      {"drives that meet", {"FLASHAREA C:\\KIVRAN\\", "INBOUND D:\\"}, true},
      {"relative inbound area", {"FLASHAREA D:\\", "INBOUND .\\"}, true},
      {"a directory below", {"FLASHAREA C:\\KIVRAN\\", "INBOUND C:\\KIVRAN\\INBOUND\\"}, false},
      {"another directory", {"FLASHAREA C:\\KIVRAN\\", "INBOUND D:\\..\\MAIL\\"}, false},
      {"a missing inbound area", {"FLASHAREA C:\\KIVRAN\\", "INBOUND C:\\NOWHERE\\"}, false},
  };
  for (const AreaCase& c : cases) {
    SCOPED_TRACE(c.what);
    fake.console.ClearTranscript();
    EXPECT_EQ(Load(c.lines), c.same ? 1 : 0);
    EXPECT_EQ(fake.console.Transcript().find("TALVO Area and Inbound Area CANNOT be the same!") !=
                  std::string::npos,
              c.same);
  }
}

TEST_F(AreaIdentityTest, IdentityOfFilesAndDirectories) {
  test::WriteFile(temp_ / "node/KIVRAN/12345.FLS", "mail\r\n");
  EXPECT_TRUE(fs.SameDirectory("", "C:\\KIVRAN\\"));
  EXPECT_TRUE(fs.SameDirectory("D:", "c:/linked/"));
  EXPECT_FALSE(fs.SameDirectory("C:\\KIVRAN\\INBOUND\\", "C:\\KIVRAN\\"));
  EXPECT_FALSE(fs.SameDirectory("C:\\NOWHERE\\", "C:\\NOWHERE\\"));  // nothing there
  EXPECT_TRUE(fs.SameFile("C:\\LINKED\\12345.fls", "D:\\12345.FLS"));
  EXPECT_FALSE(fs.SameFile("C:\\KIVRAN\\", "D:\\"));  // directories are not files
  EXPECT_FALSE(fs.SameFile("12345.FLS", "INBOUND\\12345.FLS"));
  EXPECT_TRUE(fs.IsSymbolicLink("C:\\linked"));
  EXPECT_FALSE(fs.IsSymbolicLink("C:\\KIVRAN"));
  const std::string kivran = fs.ResolvedHostPath("D:\\");
  EXPECT_EQ(fs.ResolvedHostPath("C:\\LINKED\\12345.FLS"), kivran + "/12345.FLS");
  EXPECT_EQ(fs.ResolvedHostPath("C:\\LINKED\\NEW.FLS"), kivran + "/NEW.FLS");
  EXPECT_EQ(fs.ResolvedHostPath("C:\\NOWHERE\\NEW.FLS"), "");
}

}  // namespace
}  // namespace talvo
