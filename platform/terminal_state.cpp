#include "platform/terminal_state.h"

#include <cerrno>
#include <csignal>
#include <initializer_list>
#include <cstring>

#include <termios.h>
#include <unistd.h>

namespace talvo {
namespace {

// Colours back to the terminal's own, cursor shown in its own shape, scroll
// region back to the whole screen (DECSTBM homes the cursor, so it is saved
// and restored around it).
constexpr char kResetScreen[] = "\x1b[0m\x1b[?25h\x1b[0 q\x1b" "7\x1b[r\x1b" "8";

int rawFd = -1;
bool saved = false;
termios savedSettings{};
volatile std::sig_atomic_t rawActive = 0;
volatile std::sig_atomic_t screenFd = -1;
volatile std::sig_atomic_t openLineFd = -1;

void WriteAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
}

void OnSignal(int signal) {
  const int savedErrno = errno;
  RestoreTerminal();
  if (signal == SIGINT) {
    const int fd = openLineFd;
    if (fd >= 0) WriteAll(fd, "\r\n", 2);
    _exit(1);
  }
  // The handler was reset (SA_RESETHAND): raising again ends the program the
  // way the signal would have.
  errno = savedErrno;
  std::raise(signal);
}

}  // namespace

void EnterRawInput(int fd) {
  if (!saved || rawFd != fd) {
    if (tcgetattr(fd, &savedSettings) != 0) return;
    saved = true;
    rawFd = fd;
  }
  termios raw = savedSettings;
  raw.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
  raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  raw.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
  raw.c_cflag |= CS8;
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  if (tcsetattr(fd, TCSANOW, &raw) == 0) rawActive = 1;
}

void LeaveRawInput() {
  if (rawActive && saved) {
    tcsetattr(rawFd, TCSANOW, &savedSettings);
    rawActive = 0;
  }
}

void NoteTerminalScreenChanged(int fd) { screenFd = fd; }

void NoteTerminalLineOpen(int fd, bool open) { openLineFd = open ? fd : -1; }

void ResetTerminalScreen() {
  const int fd = screenFd;
  if (fd < 0) return;
  screenFd = -1;
  WriteAll(fd, kResetScreen, sizeof kResetScreen - 1);
}

void RestoreTerminal() {
  ResetTerminalScreen();
  LeaveRawInput();
}

void InstallTerminalSignalHandlers() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  struct sigaction action;
  std::memset(&action, 0, sizeof action);
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESETHAND;
  for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL}) {
    struct sigaction previous;
    // A signal the caller chose to ignore stays ignored.
    if (sigaction(signal, nullptr, &previous) == 0 && previous.sa_handler == SIG_IGN) continue;
    sigaction(signal, &action, nullptr);
  }
}

}  // namespace talvo
