#include "tests/fuzz/confined_file_system.h"

#include <gtest/gtest.h>

#include "platform/posix_file_system.h"
#include "platform/testing/fake_environment.h"
#include "tests/support/test_support.h"

namespace talvo::fuzz {
namespace {

// The area is a directory inside the test's directory, so that the test can
// see what an escape would have written beside it.
class ConfinedFileSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::MakeDirectories(temp_ / "area");
    env_.Set("TALVO_DRIVE_K", temp_ / "area");
  }

  test::TemporaryDirectory temp_;
  FakeEnvironment env_;
  // Relative paths are taken in the area, as a fuzz target's are.
  PosixFileSystem posix_{env_, temp_ / "area"};
  ConfinedFileSystem fs_{posix_, temp_ / "area"};
};

TEST_F(ConfinedFileSystemTest, PathsBelowTheRootAreInside) {
  EXPECT_TRUE(fs_.Inside("KIVRAN.CFG"));
  EXPECT_TRUE(fs_.Inside("INBOUND\\TECH.FLS"));
  EXPECT_TRUE(fs_.Inside("K:\\INBOUND\\..\\X.FLS"));
  EXPECT_TRUE(fs_.Inside(temp_ / "area/X"));
}

TEST_F(ConfinedFileSystemTest, PathsElsewhereAreOutside) {
  EXPECT_FALSE(fs_.Inside("..\\OUT.LIB"));
  EXPECT_FALSE(fs_.Inside("K:\\..\\OUT.LIB"));
  EXPECT_FALSE(fs_.Inside("INBOUND\\..\\..\\OUT.LIB"));
  EXPECT_FALSE(fs_.Inside("\\OUT.LIB"));
  EXPECT_FALSE(fs_.Inside("C:\\OUT.LIB"));
  EXPECT_FALSE(fs_.Inside("/etc/passwd"));
  // The root itself may be read, not removed.
  EXPECT_FALSE(fs_.Inside("K:\\"));
  EXPECT_TRUE(fs_.Inside("K:\\", true));
}

TEST_F(ConfinedFileSystemTest, WritesOutsideFailAndLeaveNothing) {
  test::WriteFile(temp_ / "KEPT.TXT", "kept\r\n");
  EXPECT_EQ(fs_.Create("..\\OUT.LIB"), nullptr);
  EXPECT_EQ(fs_.Replace("..\\OUT.LIB"), nullptr);
  EXPECT_EQ(fs_.Append("..\\KEPT.TXT"), nullptr);
  EXPECT_FALSE(fs_.Delete("..\\KEPT.TXT"));
  EXPECT_FALSE(fs_.Rename("..\\KEPT.TXT", "IN.TXT"));
  EXPECT_EQ(fs_.OpenText("..\\KEPT.TXT"), nullptr);
  EXPECT_FALSE(fs_.FileExists("..\\KEPT.TXT"));
  EXPECT_TRUE(fs_.Search("..\\*.*", SearchKind::AnyAttributes).empty());
  EXPECT_FALSE(test::FileExists(temp_ / "OUT.LIB"));
  EXPECT_EQ(test::ReadFile(temp_ / "KEPT.TXT"), "kept\r\n");
}

TEST_F(ConfinedFileSystemTest, WritesInsideWork) {
  auto file = fs_.Create("IN.TXT");
  ASSERT_NE(file, nullptr);
  EXPECT_TRUE(file->WriteLine("in"));
  EXPECT_TRUE(file->Close());
  EXPECT_TRUE(fs_.FileExists("K:\\IN.TXT"));
  EXPECT_EQ(fs_.Search("*.TXT", SearchKind::OrdinaryFiles).size(), 1u);
}

}  // namespace
}  // namespace talvo::fuzz
