#include "platform/fd_text_reader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace talvo {

namespace {
constexpr int CtrlZ = 0x1a;
}

FdTextReader::FdTextReader(int fd, std::size_t bufferSize)
    : fd_(fd),
      buffer_(std::make_unique_for_overwrite<char[]>(bufferSize == 0 ? 1 : bufferSize)),
      size_(bufferSize == 0 ? 1 : bufferSize) {}

FdTextReader::FdTextReader(std::string_view bytes)
    : fd_(-1),
      buffer_(std::make_unique_for_overwrite<char[]>(bytes.empty() ? 1 : bytes.size())),
      size_(bytes.empty() ? 1 : bytes.size()),
      filled_(bytes.size()) {
  if (!bytes.empty()) std::memcpy(buffer_.get(), bytes.data(), bytes.size());
  const void* z = filled_ > 0 ? std::memchr(buffer_.get(), CtrlZ, filled_) : nullptr;
  ctrlZ_ = z ? static_cast<std::size_t>(static_cast<const char*>(z) - buffer_.get()) : filled_;
}

FdTextReader::~FdTextReader() {
  if (fd_ >= 0) ::close(fd_);
}

bool FdTextReader::Refill() {
  position_ = 0;
  filled_ = 0;
  if (fd_ < 0) return false;  // bytes in memory: read whole
  for (;;) {
    const ssize_t got = ::read(fd_, buffer_.get(), size_);
    if (got > 0) {
      filled_ = static_cast<std::size_t>(got);
      // One look for Ctrl-Z per buffer, not one per line.
      const void* z = std::memchr(buffer_.get(), CtrlZ, filled_);
      ctrlZ_ = z ? static_cast<std::size_t>(static_cast<const char*>(z) - buffer_.get()) : filled_;
      return true;
    }
    if (got < 0 && errno == EINTR) continue;
    return false;
  }
}

bool FdTextReader::ReadLine(std::string& line, std::size_t maxLength) {
  if (std::string_view whole; TakeLineInBuffer(whole, maxLength)) {
    line.assign(whole);
    return true;
  }
  line.clear();
  bool readAny = false;         // bytes of this line were read
  bool carriageReturn = false;  // a CR waits at a buffer's end: it ends the line if LF follows
  auto keep = [&](const char* bytes, std::size_t count) {
    if (line.size() < maxLength) line.append(bytes, std::min(count, maxLength - line.size()));
  };
  while (!ended_) {
    if (position_ == filled_ && !Refill()) {
      ended_ = true;
      break;
    }
    // The bytes up to the next LF or Ctrl-Z are taken in one run.
    const char* const start = buffer_.get() + position_;
    const std::size_t available = ctrlZ_ - position_;  // up to a Ctrl-Z, if the buffer has one
    const char* end = static_cast<const char*>(std::memchr(start, '\n', available));
    if (!end && ctrlZ_ < filled_) end = buffer_.get() + ctrlZ_;
    const char* const runEnd = end ? end : start + available;
    std::size_t count = static_cast<std::size_t>(runEnd - start);
    if (count > 0) {
      readAny = true;
      if (carriageReturn) keep("\r", 1);
      carriageReturn = false;
    }
    position_ += count;
    if (!end) {
      // The buffer ended inside the line; a final CR may still end it.
      if (count > 0 && runEnd[-1] == '\r') {
        carriageReturn = true;
        --count;
      }
      keep(start, count);
      continue;
    }
    ++position_;
    if (*end == '\n') {
      if (count > 0 && runEnd[-1] == '\r') --count;  // CR LF
      carriageReturn = false;
      keep(start, count);
      return true;
    }
    keep(start, count);  // Ctrl-Z ends the file
    ended_ = true;
  }
  // End of file: a lone CR before it is part of the line.
  if (carriageReturn) keep("\r", 1);
  return readAny;
}

bool FdTextReader::TakeLineInBuffer(std::string_view& line, std::size_t maxLength) {
  if (ended_ || position_ >= ctrlZ_) return false;
  const char* const start = buffer_.get() + position_;
  const char* const end = static_cast<const char*>(std::memchr(start, '\n', ctrlZ_ - position_));
  if (!end) return false;
  const std::size_t lf = static_cast<std::size_t>(end - start);
  position_ += lf + 1;
  line = LineOfBytes(std::string_view(start, lf + 1), lf, maxLength);
  return true;
}

std::string_view FdTextReader::LinesAhead() const {
  if (ended_ || position_ >= ctrlZ_) return {};
  const std::string_view rest(buffer_.get() + position_, ctrlZ_ - position_);
  const std::size_t lastLf = rest.rfind('\n');
  return lastLf == std::string_view::npos ? std::string_view() : rest.substr(0, lastLf + 1);
}

bool FdTextReader::ReadLineView(std::string_view& line, std::string& storage,
                                std::size_t maxLength) {
  if (TakeLineInBuffer(line, maxLength)) return true;
  if (!ReadLine(storage, maxLength)) return false;
  line = storage;
  return true;
}

bool FdTextReader::ReadLinePart(std::string& part, std::size_t maxPart, bool& lineEnded) {
  part.clear();
  lineEnded = false;
  while (!ended_) {
    if (position_ == filled_ && !Refill()) {
      ended_ = true;
      break;
    }
    const char* const start = buffer_.get() + position_;
    const std::size_t available = ctrlZ_ - position_;
    const char* end = static_cast<const char*>(std::memchr(start, '\n', available));
    if (!end && ctrlZ_ < filled_) end = buffer_.get() + ctrlZ_;
    const char* const runEnd = end ? end : start + available;
    std::size_t count = static_cast<std::size_t>(runEnd - start);
    position_ += count;
    if (end && *end == '\n') {
      ++position_;
      if (count > 0 && runEnd[-1] == '\r') --count;  // CR LF
      if (count > 0 && pendingCr_) part += '\r';
      pendingCr_ = false;  // a CR just before the LF ends the line with it
      part.append(start, count);
      inLine_ = false;
      lineEnded = true;
      return true;
    }
    if (count > 0 && pendingCr_) part += '\r';
    pendingCr_ = false;
    if (end) {  // Ctrl-Z ends the file
      ++position_;
      ended_ = true;
      part.append(start, count);
      if (count > 0) inLine_ = true;
      break;
    }
    if (count > 0 && runEnd[-1] == '\r') {
      pendingCr_ = true;
      --count;
    }
    part.append(start, count);
    inLine_ = true;
    if (part.size() >= maxPart) return true;
  }
  // End of file: a lone CR before it is part of the line.
  if (pendingCr_) part += '\r';
  pendingCr_ = false;
  if (!inLine_ && part.empty()) return false;
  inLine_ = false;
  lineEnded = true;
  return true;
}

void ForEachLine(std::string_view bytes, std::size_t maxLength,
                 const std::function<void(std::string_view)>& take) {
  FdTextReader reader(bytes);
  std::string_view line;
  std::string storage;
  while (reader.ReadLineView(line, storage, maxLength)) take(line);
}

}  // namespace talvo
