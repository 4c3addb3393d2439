#pragma once
// The caller's session: every screen of TALVORM writes through SendText and
// reads through WaitKey and ReadLine. In local mode they use the console
// only; in remote mode every output is mirrored to the caller and input comes
// only from the serial line.

#include <cstddef>
#include <string>
#include <string_view>

#include "core/core_start.h"
#include "platform/host.h"
#include "platform/serial_line.h"

namespace talvo::remote {

// Idle polls of about one second each (WaitKey waits 18 ticks per poll; the
// remote ReadLine waits as long for the next character).
constexpr int IdlePollTicks = 18;
// The kit's transmit queue on the command port, in characters.
constexpr int TransmitQueueSize = 2048;
long IdleLimitFor(int minutes);

// What every screen needs for the whole run.
struct RemoteRun {
  bool LocalMode = true;
  bool KeepPortOpen = false;
  int CommandSpeed = 0;
  int CommandPort = 0;
  long IdleLimit = IdleLimitFor(10);  // idle polls before an idle caller is dropped
  char LastKey = 0;
  std::string InputLine;  // 128
  std::string DateText;   // 30
  bool PortOpen = false;
  // A remote caller who gave REMOTEPASS, or the operator at the console: the
  // names typed are used as given. An anonymous caller stays inside the node.
  bool Trusted = true;
};

class Session {
 public:
  Session(Host& host, CoreState& core, SerialLine& line);

  Host& host() { return host_; }
  CoreState& core() { return core_; }
  ConfigSettings& config() { return core_.Config; }
  RemoteRun& run() { return run_; }
  const RemoteRun& run() const { return run_; }
  bool Remote() const { return !run_.LocalMode; }

  // Text of at most 255 characters; a line end after it when newline is set.
  void SendText(std::string_view text, bool newline);
  void Line(std::string_view text = {}) { SendText(text, true); }
  void Write(std::string_view text) { SendText(text, false); }
  // Sets the console colour in local mode; the caller sees no colours.
  void Colour(int foreground);
  // A question without line end in its colour, then light grey again.
  void Ask(int foreground, std::string_view question);

  // Reads one key into LastKey (upper-cased) and returns it.
  char WaitKey();
  // Reads one line into InputLine and returns it. masked: the caller sees "*"
  // for each character (the password).
  const std::string& ReadLine(bool masked = false);

  void ClearScreen();
  void FlushInput();
  // In remote mode, a lost carrier ends the program at once with exit code 1,
  // without any further output.
  void CheckCarrier();
  [[noreturn]] void ExitProgram(int code);
  // Hands what is gathered for the caller to the line; done before every
  // wait for the caller and before a pause.
  void FlushOutput();
  void ShowBanner();
  void StampDate();

  // The wrappers of the kit on the command port.
  bool CarrierDetect();
  void SendChar(int ch);
  int ReceiveChar();
  void LogPortError(int code);

 private:
  // Gathers bytes for the caller; they go out in pieces of a few KB, and at
  // the latest when the session next waits for the caller.
  void SendBytes(std::string_view bytes);
  void TransmitNow(std::string_view bytes);
  // CR, or a line feed that does not follow a CR; remembers the character.
  bool IsEnter(int ch);
  // Waits while more than limit characters are still to go to the caller.
  void WaitForEmptyTransmitQueue(int limit);
  void EraseLastCharacter();
  bool EndsByWordWrap(char typed) const;
  const std::string& ReadRemoteLine(bool masked);
  const std::string& ReadLocalLine(bool masked);
  // One idle poll done; an idle caller past the limit ends the program.
  void CountIdlePoll(long& idlePolls);

  Host& host_;
  CoreState& core_;
  SerialLine& line_;
  RemoteRun run_;
  std::string lastLoggedError_;
  bool previousWasCr_ = false;
  std::string pending_;
};

// Before a call ends on the program's own word (busy, refused): a moment for
// the last line to reach the caller, since what answered the call may drop
// what is still on its way once the program has ended.
void LingerForTheCaller(Session& s);

}  // namespace talvo::remote
