#include "platform/node_lock.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "tests/support/test_support.h"

namespace talvo {
namespace {

using namespace std::chrono_literals;

// Another program's hold on a directory: flock belongs to the open file, so
// a descriptor of our own conflicts with the lock as another process would.
class OtherHolder {
 public:
  explicit OtherHolder(const std::string& directory)
      : fd_(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {}
  ~OtherHolder() {
    if (fd_ >= 0) ::close(fd_);
  }
  bool TryTake() { return ::flock(fd_, LOCK_EX | LOCK_NB) == 0; }
  void Release() { ::flock(fd_, LOCK_UN); }

 private:
  int fd_;
};

class NodeLockTest : public test::TempDirTest {
 protected:
  NodeLockTest() { lock.SetDirectory(temp_.path()); }
  bool Take(std::chrono::milliseconds limit = 2s) { return lock.Take(limit, 1s, {}); }

  NodeLock lock;
  OtherHolder other{temp_.path()};
};

TEST_F(NodeLockTest, HoldsNestAndTheLastReleaseLetsGo) {
  ASSERT_TRUE(Take());
  ASSERT_TRUE(Take());
  EXPECT_TRUE(lock.Held());
  EXPECT_FALSE(other.TryTake());
  lock.Release();
  EXPECT_TRUE(lock.Held());
  EXPECT_FALSE(other.TryTake());
  lock.Release();
  EXPECT_FALSE(lock.Held());
  EXPECT_TRUE(other.TryTake());
  // No file was made for it.
  EXPECT_TRUE(test::ListDirectory(temp_.path()).empty());
}

TEST_F(NodeLockTest, GivesUpAfterTheLimitAndTellsOfALongWaitOnce) {
  ASSERT_TRUE(other.TryTake());
  int told = 0;
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(lock.Take(150ms, 50ms, [&] { ++told; }));
  EXPECT_GE(std::chrono::steady_clock::now() - start, 150ms);
  EXPECT_EQ(told, 1);
  EXPECT_FALSE(lock.Held());
  other.Release();
  EXPECT_TRUE(Take());
}

TEST_F(NodeLockTest, WaitsForAHolderThatLetsGo) {
  ASSERT_TRUE(other.TryTake());
  std::thread letGo([this] {
    std::this_thread::sleep_for(100ms);
    other.Release();
  });
  int told = 0;
  EXPECT_TRUE(lock.Take(5s, 1s, [&] { ++told; }));
  letGo.join();
  EXPECT_EQ(told, 0);
  EXPECT_FALSE(other.TryTake());
}

TEST_F(NodeLockTest, ADirectoryThatCannotBeOpenedLocksTheCurrentOne) {
  lock.SetDirectory(temp_ / "MISSING");
  ASSERT_TRUE(Take());
  EXPECT_TRUE(lock.LocksCurrentDirectory());
  OtherHolder current(".");
  EXPECT_FALSE(current.TryTake());
  lock.Release();
  EXPECT_TRUE(current.TryTake());
}

TEST_F(NodeLockTest, AChildProgramDoesNotInheritTheLock) {
  ASSERT_TRUE(Take());
  const std::string listing = temp_ / "fds.txt";
  // The child lists where its descriptors lead; the locked directory is not
  // among them.
  const std::string command = "for f in /proc/$$/fd/*; do readlink \"$f\"; done > '" + listing + "'; true";
  ASSERT_EQ(std::system(command.c_str()), 0);
  const std::string fds = test::ReadFile(listing);
  EXPECT_FALSE(fds.empty());
  for (std::size_t start = 0; start < fds.size();) {
    const std::size_t end = fds.find('\n', start);
    EXPECT_NE(fds.substr(start, end - start), temp_.path());
    start = end == std::string::npos ? fds.size() : end + 1;
  }
}

}  // namespace
}  // namespace talvo
