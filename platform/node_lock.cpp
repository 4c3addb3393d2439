#include "platform/node_lock.h"

#include <cerrno>
#include <ctime>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace talvo {

namespace {

using Clock = std::chrono::steady_clock;

// How often a waiting program tries again: often enough to catch the short
// pause of a program working through many nodes.
constexpr auto RetryInterval = std::chrono::microseconds(400);
// Takes closer together than this make one streak; a streak longer than
// StreakLength pauses for StreakPause when the lock is let go.
constexpr auto StreakGap = std::chrono::milliseconds(5);
constexpr auto StreakLength = std::chrono::milliseconds(100);
constexpr auto StreakPause = std::chrono::milliseconds(1);

void Sleep(std::chrono::nanoseconds span) {
  timespec request{static_cast<time_t>(span.count() / 1000000000),
                   static_cast<long>(span.count() % 1000000000)};
  while (::nanosleep(&request, &request) != 0 && errno == EINTR) {
  }
}

int OpenDirectoryFd(const char* path) {
  return ::open(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

}  // namespace

NodeLock::~NodeLock() { CloseDirectory(); }

void NodeLock::SetDirectory(std::string hostPath) {
  if (hostPath == directory_) return;
  directory_ = std::move(hostPath);
  reopen_ = true;
}

bool NodeLock::OpenDirectory() {
  if (fd_ >= 0 && !reopen_) return true;
  CloseDirectory();
  reopen_ = false;
  if (!directory_.empty()) fd_ = OpenDirectoryFd(directory_.c_str());
  lockedCurrent_ = fd_ < 0;
  if (lockedCurrent_) fd_ = OpenDirectoryFd(".");
  return fd_ >= 0;
}

void NodeLock::CloseDirectory() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

bool NodeLock::Take(std::chrono::milliseconds limit, std::chrono::milliseconds longWait,
                    const std::function<void()>& onLongWait) {
  if (depth_ > 0) {
    ++depth_;
    return true;
  }
  // Without a directory to lock the program goes on unlocked.
  if (!OpenDirectory()) {
    depth_ = 1;
    return true;
  }
  const auto start = Clock::now();
  bool told = false;
  for (;;) {
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) break;
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK) break;  // the file system cannot lock
    const auto waited = Clock::now() - start;
    if (waited >= limit) return false;
    if (!told && waited >= longWait) {
      told = true;
      if (onLongWait) onLongWait();
    }
    Sleep(RetryInterval);
  }
  depth_ = 1;
  const auto now = Clock::now();
  if (now - lastRelease_ > StreakGap) streakStart_ = now;
  return true;
}

void NodeLock::Release() {
  if (depth_ == 0 || --depth_ > 0) return;
  if (fd_ >= 0) ::flock(fd_, LOCK_UN);
  lastRelease_ = Clock::now();
  if (lastRelease_ - streakStart_ > StreakLength) {
    Sleep(StreakPause);
    lastRelease_ = Clock::now();
    streakStart_ = lastRelease_;
  }
}

NodeLock& HostNodeLock() {
  static NodeLock lock;
  return lock;
}

}  // namespace talvo
