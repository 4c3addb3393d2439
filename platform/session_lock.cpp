#include "platform/session_lock.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <utility>

namespace talvo {

namespace {

// The locks this process holds, by name.
std::set<std::string>& HeldNames() {
  static std::set<std::string> names;
  return names;
}

// The abstract socket name of the directory's session; empty when the
// directory cannot be looked at.
std::string SessionName(const std::string& directory) {
  struct stat info;
  if (directory.find('\0') != std::string::npos ||
      ::stat(directory.empty() ? "." : directory.c_str(), &info) != 0)
    return {};
  char name[80];
  std::snprintf(name, sizeof name, "talvo-session:%llx:%llx",
                static_cast<unsigned long long>(info.st_dev),
                static_cast<unsigned long long>(info.st_ino));
  return name;
}

// Binds the name; the socket on success, -1 with errno set otherwise.
int BindName(const std::string& name) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // A leading NUL byte makes the name abstract: no file is made.
  std::memcpy(address.sun_path + 1, name.data(), name.size());
  const socklen_t length =
      static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), length) != 0) {
    const int error = errno;
    ::close(fd);
    errno = error;
    return -1;
  }
  return fd;
}

class BoundSessionLock : public SessionLock {
 public:
  BoundSessionLock(int fd, std::string name) : fd_(fd), name_(std::move(name)) {
    HeldNames().insert(name_);
  }
  ~BoundSessionLock() override {
    HeldNames().erase(name_);
    ::close(fd_);
  }

 private:
  int fd_;
  std::string name_;
};

}  // namespace

SessionLockResult TakeSessionLock(const std::string& directory, std::unique_ptr<SessionLock>& held,
                                  int waitMs) {
  const std::string name = SessionName(directory);
  if (name.empty() || name.size() > sizeof(sockaddr_un::sun_path) - 1)
    return SessionLockResult::Unusable;
  if (HeldNames().count(name)) return SessionLockResult::Taken;
  constexpr int StepMs = 50;
  for (int waited = 0;; waited += StepMs) {
    const int fd = BindName(name);
    if (fd >= 0) {
      held = std::make_unique<BoundSessionLock>(fd, name);
      return SessionLockResult::Taken;
    }
    if (errno != EADDRINUSE) return SessionLockResult::Unusable;
    if (waited >= waitMs) return SessionLockResult::Busy;
    ::usleep(StepMs * 1000);
  }
}

bool SessionHeldElsewhere(const std::string& directory) {
  const std::string name = SessionName(directory);
  if (name.empty() || name.size() > sizeof(sockaddr_un::sun_path) - 1) return false;
  if (HeldNames().count(name)) return false;
  const int fd = BindName(name);
  if (fd >= 0) {
    ::close(fd);
    return false;
  }
  return errno == EADDRINUSE;
}

}  // namespace talvo
