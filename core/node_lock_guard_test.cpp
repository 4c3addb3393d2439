#include "core/node_lock_guard.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include "platform/testing/fake_host.h"
#include "tests/support/node_fixture.h"
#include "tests/support/test_support.h"

namespace talvo {
namespace {

// The Kivran area held by another program: its own open file of the
// directory, which conflicts with ours as another process's would.
class NodeLockGuardTest : public test::NodeTest {
 protected:
  NodeLockGuardTest() : other_(::open(PathOf("").c_str(), O_RDONLY | O_DIRECTORY)) {
    SetNodeLockArea(host, PathOf(""));
  }
  ~NodeLockGuardTest() override {
    ::close(other_);
    SetNodeLockArea(host, "");
  }
  bool OtherTakes() { return ::flock(other_, LOCK_EX | LOCK_NB) == 0; }

  int other_;
};

TEST_F(NodeLockGuardTest, HoldsTheKivranAreaForItsScope) {
  {
    NodeLockGuard lock(host);
    EXPECT_TRUE(NodeLockHeld());
    EXPECT_FALSE(OtherTakes());
    lock.Release();
    EXPECT_FALSE(NodeLockHeld());
    EXPECT_TRUE(OtherTakes());
    ::flock(other_, LOCK_UN);
  }
  {
    NodeLockGuard lock(host);
    EXPECT_FALSE(OtherTakes());
  }
  EXPECT_TRUE(OtherTakes());
}

TEST_F(NodeLockGuardTest, AfterTheTimeLimitTheProgramEndsWithExitCodeOne) {
  ASSERT_TRUE(OtherTakes());
  fake.env.Set("TALVO_LOCK_WAIT", "0.2");
  bool passed = false;
  EXPECT_EQ(ExitCodeOf([&] {
              NodeLockGuard lock(host);
              passed = true;
            }),
            1);
  EXPECT_FALSE(passed);
  EXPECT_FALSE(NodeLockHeld());
  EXPECT_EQ(fake.console.Transcript(),
            "\r\nThe node is busy: another program has held its lock for 0.2 seconds. "
            "Stopped; nothing was left half done.\r\n\r\n");
}

TEST_F(NodeLockGuardTest, ACleanUpGivesUpWithoutEndingTheProgram) {
  ASSERT_TRUE(OtherTakes());
  fake.env.Set("TALVO_LOCK_WAIT", "0.1");
  EXPECT_EQ(ExitCodeOf([&] {
              NodeLockGuard lock(host, NodeLockGuard::GiveUp{});
              EXPECT_FALSE(lock.Held());
            }),
            -1);
  EXPECT_FALSE(NodeLockHeld());
}

}  // namespace
}  // namespace talvo
