#include "platform/session_lock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/test_support.h"

namespace talvo {
namespace {

// A child process that holds the session lock of the current directory until
// it is killed.
class OtherSession {
 public:
  OtherSession() {
    int ready[2];
    EXPECT_EQ(::pipe(ready), 0);
    pid_ = ::fork();
    if (pid_ == 0) {
      std::unique_ptr<SessionLock> held;
      const char answer = TakeSessionLock(".", held, 0) == SessionLockResult::Taken ? 'y' : 'n';
      (void)!::write(ready[1], &answer, 1);
      for (;;) ::pause();
    }
    ::close(ready[1]);
    char answer = 0;
    EXPECT_EQ(::read(ready[0], &answer, 1), 1);
    ::close(ready[0]);
    EXPECT_EQ(answer, 'y');
  }
  ~OtherSession() { End(); }
  void End() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
};

class SessionLockTest : public test::TempDirTest {};

TEST_F(SessionLockTest, OneSessionPerDirectoryAndTheKernelReleasesIt) {
  OtherSession other;
  EXPECT_TRUE(SessionHeldElsewhere("."));
  std::unique_ptr<SessionLock> held;
  EXPECT_EQ(TakeSessionLock(".", held, 100), SessionLockResult::Busy);
  EXPECT_FALSE(held);
  other.End();  // killed: nothing of it is left behind
  EXPECT_FALSE(SessionHeldElsewhere("."));
  EXPECT_EQ(TakeSessionLock(".", held, 0), SessionLockResult::Taken);
  EXPECT_TRUE(held);
  // No file among the directory's files.
  EXPECT_TRUE(test::ListDirectory().empty());
}

TEST_F(SessionLockTest, OwnLockIsNotAnotherSessionAndOtherDirectoriesAreFree) {
  std::unique_ptr<SessionLock> held;
  ASSERT_EQ(TakeSessionLock(".", held, 0), SessionLockResult::Taken);
  EXPECT_FALSE(SessionHeldElsewhere("."));
  test::TempDir other;  // another node's area
  EXPECT_FALSE(SessionHeldElsewhere("."));
  std::unique_ptr<SessionLock> second;
  EXPECT_EQ(TakeSessionLock(".", second, 0), SessionLockResult::Taken);
}

TEST_F(SessionLockTest, ReleasedWhenTheHolderGoes) {
  {
    std::unique_ptr<SessionLock> held;
    ASSERT_EQ(TakeSessionLock(".", held, 0), SessionLockResult::Taken);
  }
  OtherSession other;  // the child can take it again
  EXPECT_TRUE(SessionHeldElsewhere("."));
}

}  // namespace
}  // namespace talvo
