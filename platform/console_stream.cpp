#include "platform/console_stream.h"

#include <cerrno>
#include <ctime>

#include <unistd.h>

#include "platform/console_line.h"

namespace talvo {

StreamConsole::StreamConsole(int inputFd, int outputFd) : input_(inputFd), outputFd_(outputFd) {}

StreamConsole::~StreamConsole() { Flush(); }

bool StreamConsole::KeyPressed() {
  FlushPages();
  return input_.KeyPressed();
}

bool StreamConsole::WaitForKey(int milliseconds) {
  Flush();
  return input_.WaitForKey(milliseconds);
}

int StreamConsole::ReadKey() {
  Flush();
  return input_.ReadKey();
}

std::string StreamConsole::ReadLine(std::size_t maxLength) { return ReadEditedLine(*this, maxLength); }

void StreamConsole::DiscardWaitingKeys() { input_.DiscardTypedAhead(); }

void StreamConsole::Delay(int milliseconds) {
  Flush();
  if (milliseconds <= 0) return;
  timespec rest{milliseconds / 1000, static_cast<long>(milliseconds % 1000) * 1000000L};
  while (nanosleep(&rest, &rest) != 0 && errno == EINTR) {
  }
}

void StreamConsole::Flush() {
  WriteOut(output_.size());
  output_.clear();
}

void StreamConsole::FlushPages() {
  constexpr std::size_t Page = 4096;
  // Below this, everything is written: a prompt is never held back.
  constexpr std::size_t Paged = 16 * 1024;
  const std::size_t size = output_.size();
  const std::size_t past = static_cast<std::size_t>((written_ + size) % Page);
  if (size < Paged || past >= size) return Flush();
  WriteOut(size - past);
  output_.erase(0, size - past);
}

// Writes the first count bytes gathered (not removing them).
void StreamConsole::WriteOut(std::size_t count) {
  std::size_t done = 0;
  while (done < count) {
    const ssize_t n = write(outputFd_, output_.data() + done, count - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      break;  // a closed or full output: the text is lost, as on a DOS device
    }
    done += static_cast<std::size_t>(n);
  }
  written_ += count;
}

void StreamConsole::ReleaseTerminal() {
  Flush();
  input_.Suspend();
}

void StreamConsole::ResumeTerminal() { input_.Resume(); }

}  // namespace talvo
