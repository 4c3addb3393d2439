#pragma once
// A pseudo-terminal pair for tests of the serial line: the program opens the
// device path (the slave side), the test is the caller on the master side.

#include <string>
#include <string_view>

namespace talvo {

class PseudoTerminal {
 public:
  PseudoTerminal();
  ~PseudoTerminal();
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;

  // False when no pair could be made.
  bool Ready() const { return master_ >= 0 && !path_.empty(); }
  const std::string& DevicePath() const { return path_; }
  int CallerFd() const { return master_; }

  // The caller's side: all of bytes written (false when that failed); what arrives within timeoutMs
  // (reading stops early once `until` has been seen, when given).
  bool Send(std::string_view bytes);
  std::string Receive(int timeoutMs, std::string_view until = {});
  // The caller hangs up: the master side is closed.
  void HangUp();

 private:
  int master_ = -1;
  std::string path_;
};

}  // namespace talvo
