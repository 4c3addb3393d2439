#include "platform/line_stream.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <linux/sockios.h>
#include <sys/ioctl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace talvo {

namespace {

// What a descriptor that can only be polled takes without blocking: a pipe
// that polls writable has a page free, a terminal at least this much.
constexpr std::size_t kPolledWriteSize = 256;

bool IsHangUp(int error) {
  switch (error) {
    case EIO:          // a terminal whose other side is gone
    case EPIPE:        // a pipe or socket without a reader
    case ECONNRESET:
    case ENOTCONN:
    case ETIMEDOUT:
    case ENXIO:
    case EBADF:        // no descriptor: no caller
      return true;
    default: return false;
  }
}

}  // namespace

LineStream LineStream::ForDevice(int fd) {
  LineStream stream;
  stream.in_ = End{fd, false, Mode::NonBlocking};
  stream.out_ = stream.in_;
  return stream;
}

LineStream LineStream::ForStreams(int inputFd, int outputFd) {
  LineStream stream;
  stream.in_ = Prepare(inputFd, O_RDONLY);
  stream.out_ = Prepare(outputFd, O_WRONLY);
  return stream;
}

LineStream::End LineStream::Prepare(int fd, int openFlags) {
  struct stat st {};
  if (fstat(fd, &st) != 0) return End{fd, false, Mode::File};
  if (S_ISSOCK(st.st_mode)) return End{fd, false, Mode::Socket};
  if (S_ISREG(st.st_mode)) return End{fd, false, Mode::File};
  // A reopening through /proc is a description of its own, so making it
  // non-blocking leaves the shared one (and the shell after us) alone.
  const std::string path = "/proc/self/fd/" + std::to_string(fd);
  const int own = open(path.c_str(), openFlags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (own >= 0) return End{own, true, Mode::NonBlocking};
  return End{fd, false, Mode::PollFirst};
}

LineStream::LineStream(LineStream&& other) noexcept
    : in_(other.in_), out_(other.out_), detail_(std::move(other.detail_)) {
  other.in_ = End{};
  other.out_ = End{};
}

LineStream& LineStream::operator=(LineStream&& other) noexcept {
  if (this != &other) {
    LineStream old(std::move(*this));
    in_ = other.in_;
    out_ = other.out_;
    detail_ = std::move(other.detail_);
    other.in_ = End{};
    other.out_ = End{};
  }
  return *this;
}

LineStream::~LineStream() {
  if (in_.owned) close(in_.fd);
  if (out_.owned && out_.fd != in_.fd) close(out_.fd);
}

std::size_t LineStream::Untaken() const {
  int count = 0;
  const unsigned long request = out_.mode == Mode::Socket ? SIOCOUTQ
                                : out_.mode == Mode::File ? 0UL
                                : isatty(out_.fd) == 1    ? TIOCOUTQ
                                                          : FIONREAD;
  if (request == 0 || ioctl(out_.fd, request, &count) != 0 || count < 0) return 0;
  return static_cast<std::size_t>(count);
}

bool LineStream::Ready(const End& end, short events) {
  pollfd p{end.fd, events, 0};
  while (poll(&p, 1, 0) < 0) {
    if (errno != EINTR) return true;  // let the call itself report
  }
  return p.revents != 0;
}

IoResult LineStream::Read(char* buffer, std::size_t size, std::size_t& count) {
  count = 0;
  if (size == 0) return IoResult::Nothing;
  if (in_.mode == Mode::PollFirst && !Ready(in_, POLLIN)) return IoResult::Nothing;
  for (;;) {
    const ssize_t n = in_.mode == Mode::Socket ? recv(in_.fd, buffer, size, MSG_DONTWAIT)
                                               : read(in_.fd, buffer, size);
    if (n > 0) {
      count = static_cast<std::size_t>(n);
      return IoResult::Done;
    }
    if (n == 0) return IoResult::HungUp;
    if (errno == EINTR) continue;
    if (errno == EAGAIN || errno == EWOULDBLOCK) return IoResult::Nothing;
    if (IsHangUp(errno)) return IoResult::HungUp;
    detail_ = std::strerror(errno);
    return IoResult::Fault;
  }
}

IoResult LineStream::Write(const char* data, std::size_t size, std::size_t& count) {
  count = 0;
  if (size == 0) return IoResult::Nothing;
  if (out_.mode == Mode::PollFirst) {
    if (!Ready(out_, POLLOUT)) return IoResult::Nothing;
    size = std::min(size, kPolledWriteSize);
  }
  for (;;) {
    const ssize_t n = out_.mode == Mode::Socket
                          ? send(out_.fd, data, size, MSG_DONTWAIT | MSG_NOSIGNAL)
                          : write(out_.fd, data, size);
    if (n >= 0) {
      count = static_cast<std::size_t>(n);
      return n > 0 ? IoResult::Done : IoResult::Nothing;
    }
    if (errno == EINTR) continue;
    if (errno == EAGAIN || errno == EWOULDBLOCK) return IoResult::Nothing;
    if (IsHangUp(errno)) return IoResult::HungUp;
    detail_ = std::strerror(errno);
    return IoResult::Fault;
  }
}

IoResult LineStream::Wait(int timeoutMs, bool wantWrite, bool& writable) {
  writable = false;
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::milliseconds(std::max(timeoutMs, 0));
  pollfd p[2]{{in_.fd, POLLIN, 0}, {out_.fd, POLLOUT, 0}};
  nfds_t count = 1;
  if (wantWrite) {
    if (out_.fd == in_.fd)
      p[0].events |= POLLOUT;
    else
      count = 2;
  }
  for (;;) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    const int n = poll(p, count, static_cast<int>(std::max<long long>(left, 0)));
    if (n < 0 && errno == EINTR) continue;
    if (n == 0) return IoResult::Nothing;
    if (n < 0) {
      detail_ = std::strerror(errno);
      return IoResult::Fault;
    }
    constexpr short InputEvents = POLLIN | POLLHUP | POLLERR | POLLNVAL;
    const short outEvents = count == 2 ? p[1].revents : p[0].revents;
    writable = wantWrite && (outEvents & (POLLOUT | POLLERR | POLLHUP)) != 0;
    return (p[0].revents & InputEvents) != 0 ? IoResult::Done : IoResult::Nothing;
  }
}

}  // namespace talvo
