#include "platform/text_reader.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace talvo {

namespace {
constexpr int CtrlZ = 0x1a;
}

FdTextReader::FdTextReader(int fd, std::size_t bufferSize)
    : fd_(fd), buffer_(bufferSize == 0 ? 1 : bufferSize) {}

FdTextReader::~FdTextReader() {
  if (fd_ >= 0) ::close(fd_);
}

bool FdTextReader::Refill() {
  position_ = 0;
  filled_ = 0;
  for (;;) {
    const ssize_t got = ::read(fd_, buffer_.data(), buffer_.size());
    if (got > 0) {
      filled_ = static_cast<std::size_t>(got);
      return true;
    }
    if (got < 0 && errno == EINTR) continue;
    return false;
  }
}

bool FdTextReader::ReadLine(std::string& line, std::size_t maxLength) {
  line.clear();
  bool readAny = false;         // bytes of this line were read
  bool carriageReturn = false;  // a CR waits: it ends the line if LF follows
  auto keep = [&](const char* bytes, std::size_t count) {
    if (line.size() < maxLength) line.append(bytes, std::min(count, maxLength - line.size()));
  };
  while (!ended_) {
    if (position_ == filled_ && !Refill()) {
      ended_ = true;
      break;
    }
    // Ordinary bytes are taken a run at a time, up to the next CR, LF or Ctrl-Z.
    const char* const start = buffer_.data() + position_;
    const char* const stop = buffer_.data() + filled_;
    const char* special = start;
    while (special != stop && *special != '\n' && *special != '\r' && *special != CtrlZ)
      ++special;
    if (special != start) {
      readAny = true;
      if (carriageReturn) keep("\r", 1);
      carriageReturn = false;
      keep(start, static_cast<std::size_t>(special - start));
    }
    position_ += static_cast<std::size_t>(special - start);
    if (special == stop) continue;
    ++position_;
    if (*special == '\n') return true;
    if (*special == CtrlZ) {
      ended_ = true;
      break;
    }
    readAny = true;
    if (carriageReturn) keep("\r", 1);
    carriageReturn = true;
  }
  // End of file: a lone CR before it is part of the line.
  if (carriageReturn) keep("\r", 1);
  return readAny;
}

}  // namespace talvo
