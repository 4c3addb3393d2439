#include "platform/keyboard_input.h"

#include <cerrno>
#include <chrono>

#include <poll.h>
#include <unistd.h>

#include "platform/exit.h"
#include "platform/terminal_state.h"

namespace talvo {
namespace {

// How long the rest of an escape sequence may take to arrive; a lone Esc is
// taken as the key once this has passed without more bytes.
constexpr int kSequenceWaitMs = 50;

}  // namespace

KeyboardInput::KeyboardInput(int fd)
    : fd_(fd),
      terminal_(isatty(fd) == 1),
      decoder_(terminal_ ? KeyDecoder::Source::Terminal : KeyDecoder::Source::Stream) {
  if (terminal_) {
    EnterRawInput(fd_);
    InstallTerminalSignalHandlers();
  }
}

KeyboardInput::~KeyboardInput() {
  if (terminal_) LeaveRawInput();
}

void KeyboardInput::Suspend() {
  if (terminal_) LeaveRawInput();
}

void KeyboardInput::Resume() {
  if (terminal_) EnterRawInput(fd_);
}

bool KeyboardInput::ReadSome(int timeoutMs) {
  pollfd p{fd_, POLLIN, 0};
  int ready;
  do {
    ready = poll(&p, 1, timeoutMs);
  } while (ready < 0 && errno == EINTR);
  if (ready == 0) return false;
  char buffer[256];
  ssize_t n;
  do {
    n = read(fd_, buffer, sizeof buffer);
  } while (n < 0 && errno == EINTR);
  if (n > 0) {
    decoder_.Feed(std::string_view(buffer, static_cast<std::size_t>(n)));
  } else if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) {
    ended_ = true;  // end of file, a hung-up terminal, a closed descriptor
  }
  return true;
}

void KeyboardInput::CheckBreak() {
  if (decoder_.BreakTyped()) EndProgram(1);
}

bool KeyboardInput::KeyPressed() {
  CheckBreak();
  if (!decoder_.HasKey() && !decoder_.HoldsPartial() && !ended_ && ReadSome(0)) {
    decoder_.Decode(false);
    CheckBreak();
  }
  // After the end of the input no key can come: a delay or an alarm that a
  // key would cut short runs its full time when the input is closed (an
  // unattended run), and ReadKey ends the program.
  return decoder_.HasKey() || decoder_.HoldsPartial();
}

bool KeyboardInput::WaitForKey(int timeoutMs) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    if (KeyPressed()) return true;
    if (ended_) return false;
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    if (ReadSome(static_cast<int>(left.count()))) {
      decoder_.Decode(false);
      CheckBreak();
    }
  }
}

int KeyboardInput::ReadKey() {
  for (;;) {
    CheckBreak();
    if (decoder_.HasKey()) return decoder_.TakeKey();
    if (ended_) {
      decoder_.Decode(true);  // an Esc that the input ended after
      CheckBreak();
      if (decoder_.HasKey()) continue;
      EndProgram(1);
    }
    const bool waitingForRest = decoder_.HoldsPartial();
    const bool came = ReadSome(waitingForRest ? kSequenceWaitMs : -1);
    decoder_.Decode(!came || ended_);
  }
}

void KeyboardInput::DiscardTypedAhead() {
  if (!terminal_) return;
  while (!ended_ && ReadSome(0)) {
  }
  decoder_.Decode(true);
  CheckBreak();
  while (decoder_.HasKey()) decoder_.TakeKey();
}

}  // namespace talvo
