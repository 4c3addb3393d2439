// Names from outside: which names a command by mail or an anonymous caller
// may use, against a node with links, copies and a drive mapping.
#include "core/outside_names.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/posix_file_system.h"
#include "platform/testing/fake_host.h"
#include "tests/support/test_support.h"

namespace talvo {
namespace {

using Verdict = std::optional<OutsideRefusal>;
constexpr Verdict Allowed = std::nullopt;

struct NameCase {
  const char* name;
  Verdict verdict;
};

class OutsideNamesTest : public test::TemporaryDirectoryTest {
 protected:
  void SetUp() override {
    test::MakeDirectories(temp_ / "node/KIVRAN/FILES");
    test::MakeDirectories(temp_ / "node/OTHER");
    for (const char* name : {"KIVRAN.CFG", "KIVRAN.RAW", "TALVO.KEY", "TALVOEX.CMD", "KIVRAN.BAK",
                             "ATTACH.ZIP", "FILES/NOTES.TXT", "12345.FLS", "12345.FLO", "NEWS.LIB"})
      test::WriteFile(temp_ / "node/KIVRAN/" + std::string(name), "x\r\n");
    test::WriteFile(temp_ / "node/OTHER/SECRET.TXT", "x\r\n");
    ASSERT_EQ(::symlink("KIVRAN.CFG", (temp_ / "node/KIVRAN/LINKED.ZIP").c_str()), 0);
    ASSERT_EQ(::symlink("../OTHER", (temp_ / "node/KIVRAN/OUT").c_str()), 0);
    ASSERT_EQ(::symlink("/etc/passwd", (temp_ / "node/KIVRAN/PASSWD.TXT").c_str()), 0);
    ASSERT_EQ(::link((temp_ / "node/KIVRAN/KIVRAN.RAW").c_str(),
                     (temp_ / "node/KIVRAN/COPY.TXT").c_str()), 0);
    fake.env.Set("TALVO_DRIVE_C", temp_ / "node");
    ASSERT_TRUE(fs.ChangeDirectory("C:\\KIVRAN"));
  }

  FakeHost fake;
  PosixFileSystem fs{fake.env, temp_.path()};  // moves its own current directory
  Host host{fs, fake.console, fake.clock, fake.env, fake.commands};
};

TEST_F(OutsideNamesTest, NamesToRead) {
  const std::vector<NameCase> cases{
      {"ATTACH.ZIP", Allowed},
      {"attach.zip", Allowed},
      {"C:\\KIVRAN\\ATTACH.ZIP", Allowed},
      {"FILES\\NOTES.TXT", Allowed},
      {"C:/kivran/files/notes.txt", Allowed},
      {"NEWS.LIB", Allowed},
      {"KIVRAN.CFG", OutsideRefusal::Protected},
      {"kivran.raw", OutsideRefusal::Protected},
      {"TALVO.KEY", OutsideRefusal::Protected},
      {"TALVOEX.CMD", OutsideRefusal::Protected},
      {"TALVOEX.CTL", OutsideRefusal::Protected},
      {"KIVRAN.BAK", OutsideRefusal::Protected},
      {"KIVRAN.CF~", OutsideRefusal::Protected},
      {"TALVOEX.CMDC:", OutsideRefusal::Protected},
      {"FILES\\..\\KIVRAN.CFG", OutsideRefusal::Protected},
      {"LINKED.ZIP", OutsideRefusal::Protected},
      {"COPY.TXT", OutsideRefusal::Protected},
      {"/ETC/SHADOW", OutsideRefusal::Outside},
      {"\\ETC\\PASSWD", OutsideRefusal::Outside},
      {"PASSWD.TXT", OutsideRefusal::Outside},
      {"..\\OTHER\\SECRET.TXT", OutsideRefusal::Outside},
      {"C:\\OTHER\\SECRET.TXT", OutsideRefusal::Outside},
      {"OUT\\SECRET.TXT", OutsideRefusal::Outside},
      {"D:\\ETC\\SHADOW", OutsideRefusal::Outside},
      {"NOWHERE\\FILE.TXT", OutsideRefusal::Outside},
      {"KIVRAN.CFG\\SHADOW", OutsideRefusal::Outside},  // below a file is nowhere
      {"", OutsideRefusal::Outside},
      {"*", OutsideRefusal::Wildcard},
      {"*.ZIP", OutsideRefusal::Wildcard},
      {"ATTACH.Z?P", OutsideRefusal::Wildcard},
  };
  for (const NameCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CheckNameToRead(host, "C:\\KIVRAN\\", c.name), c.verdict);
    EXPECT_EQ(CheckNameToRead(host, "", c.name), c.verdict) << "the current directory as area";
  }
}

TEST_F(OutsideNamesTest, NamesToWrite) {
  const std::vector<NameCase> cases{
      {"NEW.FLS", Allowed},
      {"12345.FLS", Allowed},
      {"99999.HLO", Allowed},
      {"ANNA.TXT", Allowed},
      {"12345.FLO", Allowed},  // the flow file of a message file
      {"KIVRAN.CFG", OutsideRefusal::Protected},
      {"ATTACH.ZIP", OutsideRefusal::NotPlain},
      {"LINKED.ZIP", OutsideRefusal::Protected},
      {"FILES", OutsideRefusal::NotPlain},
      {"FILES.FLS\\X", OutsideRefusal::NotPlain},
      {"..\\NEW.FLS", OutsideRefusal::NotPlain},
      {"C:NEW.FLS", OutsideRefusal::NotPlain},
      {"NEW-1.FLS", OutsideRefusal::NotPlain},
      {"TOOLONGNAME.FLS", OutsideRefusal::NotPlain},
      {"NEW.FLSX", OutsideRefusal::NotPlain},
      {"KIVRAN.FLS", OutsideRefusal::Protected},
      {"TALVO.FLS", OutsideRefusal::Protected},
      {"TALVORTE.CTL", OutsideRefusal::Protected},
      {"EVENTS.EVT", OutsideRefusal::Protected},
      {"RUN.BAT", OutsideRefusal::Protected},
      {"TALVO.LOG", OutsideRefusal::Protected},
      {"NEW.IDX", OutsideRefusal::Protected},
      {"KIVRAN.BAK", OutsideRefusal::Protected},
      {"12400.REQ", OutsideRefusal::Protected},
      {"HLO.TMP", OutsideRefusal::Protected},
  };
  for (const NameCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CheckNameToWrite(host, "C:\\KIVRAN\\", c.name), c.verdict);
  }
}

TEST_F(OutsideNamesTest, PatternsAndTheNamesTheyFind) {
  EXPECT_EQ(CheckPattern(host, "C:\\KIVRAN\\", "*.*"), Allowed);
  EXPECT_EQ(CheckPattern(host, "C:\\KIVRAN\\", "FILES\\*.TXT"), Allowed);
  EXPECT_EQ(CheckPattern(host, "C:\\KIVRAN\\", "..\\OTHER\\*.*"), OutsideRefusal::Outside);
  EXPECT_EQ(CheckPattern(host, "C:\\KIVRAN\\", "OUT\\*.*"), OutsideRefusal::Outside);
  EXPECT_EQ(CheckPattern(host, "C:\\KIVRAN\\", "C:\\*.*"), OutsideRefusal::Outside);
  EXPECT_EQ(CheckPattern(host, "C:\\KIVRAN\\", "*\\*.*"), OutsideRefusal::Outside);
  EXPECT_EQ(CheckFoundName(host, "C:\\KIVRAN\\", "ATTACH.ZIP"), Allowed);
  EXPECT_EQ(CheckFoundName(host, "C:\\KIVRAN\\", "KIVRAN.CFG"), OutsideRefusal::Protected);
  EXPECT_EQ(CheckFoundName(host, "C:\\KIVRAN\\", "PASSWD.TXT"), OutsideRefusal::Outside);
}

TEST_F(OutsideNamesTest, RemoteProgrammingIsToldByTheEnvironment) {
  EXPECT_FALSE(RunsFromRemoteProgramming(host));
  fake.env.Set(std::string(RemoteProgrammingVariable), "1");
  EXPECT_TRUE(RunsFromRemoteProgramming(host));
  EXPECT_EQ(RefusalLine(OutsideRefusal::Protected, "KIVRAN.CFG"),
            "Refused: \"KIVRAN.CFG\" is a protected file of this node.");
}

}  // namespace
}  // namespace talvo
