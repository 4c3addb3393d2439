#include "platform/testing/faulty_file_system.h"

#include <gtest/gtest.h>

#include "platform/posix_file_system.h"
#include "platform/testing/fake_environment.h"
#include "tests/support/test_support.h"

namespace talvo {
namespace {

using test::ReadFile;
using test::WriteFile;

class FaultyFileSystemTest : public test::TempDirTest {
 protected:
  // Rewrites a file through the faulty file system; true when it went through.
  bool ReplaceWith(std::string_view path, std::string_view bytes) {
    std::unique_ptr<FileReplacement> replacement = fs_.Replace(path);
    if (!replacement) return false;
    replacement->Write(bytes);
    return replacement->Commit();
  }

  FakeEnvironment env_;
  PosixFileSystem host_{env_};
  FaultyFileSystem fs_{host_};
};

TEST_F(FaultyFileSystemTest, DiskFullAfterTheBudget) {
  fs_.SetByteBudget(5);
  auto writer = fs_.Create("A.TXT");
  ASSERT_NE(writer, nullptr);
  EXPECT_TRUE(writer->Write("abc"));
  EXPECT_FALSE(writer->Write("defg"));  // "de" still fits
  EXPECT_TRUE(writer->Failed());
  EXPECT_FALSE(writer->Write("h"));
  EXPECT_FALSE(writer->Close());
  EXPECT_EQ(ReadFile("A.TXT"), "abcde");
  EXPECT_EQ(fs_.bytesWritten(), 5u);

  // A replacement that runs out of room changes nothing.
  WriteFile("B.TXT", "old");
  fs_.SetByteBudget(2);
  EXPECT_FALSE(ReplaceWith("B.TXT", "new text"));
  EXPECT_EQ(ReadFile("B.TXT"), "old");
  EXPECT_FALSE(fs_.CopyFile("B.TXT", "C.TXT"));
  EXPECT_EQ(test::ListDirectory(), (std::vector<std::string>{"A.TXT", "B.TXT"}));

  fs_.ClearByteBudget();
  EXPECT_TRUE(fs_.CopyFile("B.TXT", "C.TXT"));
}

TEST_F(FaultyFileSystemTest, PathsThatCannotBeWritten) {
  test::MakeDirectories("out");
  WriteFile("out/12345.FLO", "keep");
  WriteFile("HLO.TMP", "x");
  fs_.MakeNotWritable("OUT\\");
  EXPECT_EQ(fs_.Create("OUT\\NEW.FLO"), nullptr);
  EXPECT_EQ(fs_.Append("OUT\\12345.FLO"), nullptr);
  EXPECT_EQ(fs_.Replace("OUT\\12345.FLO"), nullptr);
  EXPECT_FALSE(fs_.Delete("out/12345.flo"));
  EXPECT_FALSE(fs_.Rename("HLO.TMP", "OUT\\12345.FLO", true));
  EXPECT_FALSE(fs_.CopyFile("HLO.TMP", "OUT\\X.FLO"));
  EXPECT_EQ(ReadFile("out/12345.FLO"), "keep");
  EXPECT_TRUE(fs_.FileExists("OUT\\12345.FLO"));
  // "OUTBOX" is not inside "OUT".
  EXPECT_NE(fs_.Create("OUTBOX"), nullptr);

  fs_.MakeWritable("out");
  EXPECT_TRUE(fs_.Delete("OUT\\12345.FLO"));

  // The current directory covers every relative name, however written.
  fs_.MakeNotWritable(".");
  EXPECT_EQ(fs_.Create("NEW.TXT"), nullptr);
  EXPECT_FALSE(fs_.Delete("OUT\\..\\HLO.TMP"));
  EXPECT_FALSE(fs_.Delete(temp_ / "HLO.TMP"));
  EXPECT_TRUE(test::FileExists("HLO.TMP"));
}

TEST_F(FaultyFileSystemTest, CommitsThatFail) {
  WriteFile("KIVRAN.TOC", "old");
  fs_.SetCommitsFail(true);
  EXPECT_FALSE(ReplaceWith("KIVRAN.TOC", "new"));
  EXPECT_EQ(ReadFile("KIVRAN.TOC"), "old");
  EXPECT_EQ(test::ListDirectory(), std::vector<std::string>{"KIVRAN.TOC"});
  fs_.SetCommitsFail(false);
  EXPECT_TRUE(ReplaceWith("KIVRAN.TOC", "new"));
  EXPECT_EQ(ReadFile("KIVRAN.TOC"), "new");
}

}  // namespace
}  // namespace talvo
