#pragma once
// Reading a text file from a host file descriptor, line by line, through a
// buffer of fixed size: a file of any length is read in bounded memory.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"

namespace talvo {

class FdTextReader : public TextReader {
 public:
  static constexpr std::size_t DefaultBufferSize = 64 * 1024;

  // Takes ownership of fd.
  explicit FdTextReader(int fd, std::size_t bufferSize = DefaultBufferSize);
  // Reads the lines of bytes held in memory (a file read whole before), by
  // the same rules as a file.
  explicit FdTextReader(std::string_view bytes);
  ~FdTextReader() override;
  FdTextReader(const FdTextReader&) = delete;
  FdTextReader& operator=(const FdTextReader&) = delete;

  bool ReadLine(std::string& line, std::size_t maxLength = 128) override;
  bool ReadLinePart(std::string& part, std::size_t maxPart, bool& lineEnded) override;
  bool ReadLineView(std::string_view& line, std::string& storage,
                    std::size_t maxLength = 128) override;
  std::string_view LinesAhead() const override;
  void TakeAhead(std::size_t count) override { position_ += count; }

 private:
  bool Refill();
  // The next line when it ends with LF inside the buffer, shown where it
  // lies; false (nothing taken) when it needs a refill, the end of the file
  // or a Ctrl-Z.
  bool TakeLineInBuffer(std::string_view& line, std::size_t maxLength);

  int fd_;
  // Not cleared when made: a file opened only to see that it opens costs no
  // writing of the whole buffer.
  std::unique_ptr<char[]> buffer_;
  std::size_t size_;
  std::size_t position_ = 0;
  std::size_t filled_ = 0;
  bool ended_ = false;  // end of file, a read error or Ctrl-Z
  std::size_t ctrlZ_ = 0;  // where the first Ctrl-Z of the buffer is, or filled_
  // Between the pieces of one line: part of it has been read, and whether a
  // CR at the end of the last buffer waits to be known as a line end or not.
  bool inLine_ = false;
  bool pendingCr_ = false;
};

// The lines of bytes held in memory (a file read whole before), read by the
// reader, each handed over as a view of at most maxLength bytes.
void ForEachLine(std::string_view bytes, std::size_t maxLength,
                 const std::function<void(std::string_view)>& take);

}  // namespace talvo
