#include "platform/console_stream.h"

#include <cerrno>
#include <ctime>

#include <unistd.h>

#include "platform/console_line.h"

namespace talvo {

StreamConsole::StreamConsole(int inputFd, int outputFd) : input_(inputFd), outputFd_(outputFd) {}

StreamConsole::~StreamConsole() { Flush(); }

bool StreamConsole::KeyPressed() {
  Flush();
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
  std::size_t done = 0;
  while (done < output_.size()) {
    const ssize_t n = write(outputFd_, output_.data() + done, output_.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      break;  // a closed or full output: the text is lost, as on a DOS device
    }
    done += static_cast<std::size_t>(n);
  }
  output_.clear();
}

void StreamConsole::ReleaseTerminal() {
  Flush();
  input_.Suspend();
}

void StreamConsole::ResumeTerminal() { input_.Resume(); }

}  // namespace talvo
