#include "platform/text_reader.h"

#include <unistd.h>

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

int FdTextReader::NextByte() {
  if (ended_) return -1;
  if (position_ == filled_ && !Refill()) {
    ended_ = true;
    return -1;
  }
  const int byte = static_cast<unsigned char>(buffer_[position_++]);
  if (byte == CtrlZ) {
    ended_ = true;
    return -1;
  }
  return byte;
}

bool FdTextReader::ReadLine(std::string& line, std::size_t maxLength) {
  line.clear();
  bool readAny = false;
  bool carriageReturn = false;  // a CR waits: it ends the line if LF follows
  auto keep = [&](char c) {
    if (line.size() < maxLength) line += c;
  };
  for (;;) {
    const int byte = NextByte();
    if (byte < 0) break;
    readAny = true;
    if (byte == '\n') return true;
    if (carriageReturn) keep('\r');
    carriageReturn = byte == '\r';
    if (!carriageReturn) keep(static_cast<char>(byte));
  }
  // End of file: a lone CR before it is part of the line.
  if (carriageReturn) keep('\r');
  return readAny;
}

}  // namespace talvo
