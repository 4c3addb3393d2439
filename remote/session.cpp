#include "remote/session.h"

#include <algorithm>

#include "core/flash_message.h"
#include "core/program_info.h"
#include "core/text.h"
#include "platform/exit.h"

namespace talvo::remote {

namespace {

constexpr char CarriageReturn = 13;
constexpr char LineFeed = 10;
constexpr char Backspace = 8;
// Many terminals and telnet clients send DEL for their Backspace key.
constexpr char Delete = 127;
constexpr std::size_t MaxTextLength = 255;
// SendText waits while this many characters are still to go to the caller.
constexpr int TransmitBacklogLimit = 100;
// Output gathered before it is handed to the line: a page of text goes out in
// a few writes instead of one per line.
constexpr std::size_t GatherLimit = 8192;
// The word wrap: a blank typed beyond this length ends the line...
constexpr std::size_t WrapAfterBlank = 64;
// ...and so does any character beyond this one.
constexpr std::size_t WrapAlways = 73;

bool Printable(int ch) { return ch >= ' ' && ch != Delete; }

}  // namespace

long IdleLimitFor(int minutes) { return static_cast<long>(minutes < 1 ? 10 : minutes) * 60; }

Session::Session(Host& host, CoreState& core, SerialLine& line)
    : host_(host), core_(core), line_(line) {}

bool Session::CarrierDetect() {
  int status = 0;
  if (line_.GetParameter(run_.CommandPort, line_parameter::ModemStatus, status) != 0) return false;
  return (status & ModemStatusCarrier) != 0;
}

void Session::LogPortError(int code) {
  const LineErrorText error = line_.ErrorText(code);
  if (error.text == lastLoggedError_) return;
  lastLoggedError_ = error.text;
  WriteLog(host_, core_, "* " + error.text);
  WriteLog(host_, core_, "  " + error.hint);
}

void Session::WaitForEmptyTransmitQueue(int limit) {
  // A caller who takes nothing for as long as an idle caller may sit is
  // treated as one.
  const long patienceTicks = run_.IdleLimit * IdlePollTicks;
  for (long waited = 0;; ++waited) {
    int count = 0;
    const int code = line_.TransmitCount(run_.CommandPort, count);
    if (code != 0 || count <= limit) return;
    if (waited >= patienceTicks) EndProgram(1);
  }
}

void Session::SendChar(int ch) {
  FlushOutput();
  WaitForEmptyTransmitQueue(0);
  const int code = line_.WriteChar(run_.CommandPort, ch);
  if (code != 0) {
    LogPortError(code);
    line_.FlushOutput(run_.CommandPort);
  }
}

bool Session::IsEnter(int ch) {
  // A lone line feed is Enter too: a caller's terminal in line mode (ssh
  // without a terminal) sends it; after a CR it is the rest of CR LF.
  const bool enter = ch == CarriageReturn || (ch == LineFeed && !previousWasCr_);
  previousWasCr_ = ch == CarriageReturn;
  return enter;
}

int Session::ReceiveChar() {
  int ch = 0;
  int status = 0;
  const int code = line_.ReadChar(run_.CommandPort, ch, status);
  if (code == 0 && (status & line_status::Rejected) == 0) return ch & 0xFF;
  if (code != 0 && code != line_error::QueueEmpty) LogPortError(code);
  return 0;
}

void Session::SendBytes(std::string_view bytes) {
  pending_.append(bytes);
  if (pending_.size() >= GatherLimit) FlushOutput();
}

void Session::FlushOutput() {
  if (pending_.empty() || run_.LocalMode) return;
  // A lost carrier ends the call before anything more is written.
  CheckCarrier();
  std::string bytes;
  bytes.swap(pending_);
  TransmitNow(bytes);
  WaitForEmptyTransmitQueue(TransmitBacklogLimit - 1);
}

void Session::TransmitNow(std::string_view bytes) {
  // As SendChar sends each character once the queue is empty, but a whole
  // queue's worth in one write to the host. A piece the queue cannot take
  // (telnet doubles some bytes) goes in halves.
  constexpr std::size_t Piece = TransmitQueueSize;
  for (std::size_t at = 0; at < bytes.size();) {
    std::size_t piece = std::min(Piece, bytes.size() - at);
    WaitForEmptyTransmitQueue(0);
    int code = line_.WriteBlock(run_.CommandPort, bytes.substr(at, piece));
    while (code == line_error::TransmitQueueFull && piece > 1) {
      piece /= 2;
      code = line_.WriteBlock(run_.CommandPort, bytes.substr(at, piece));
    }
    if (code != 0) {
      LogPortError(code);
      line_.FlushOutput(run_.CommandPort);
    }
    at += piece;
  }
}

void Session::SendText(std::string_view text, bool newline) {
  text = text.substr(0, MaxTextLength);
  if (run_.LocalMode) {
    host_.console.Write(text);
    if (newline) host_.console.WriteLine();
    return;
  }
  host_.console.Write(text);
  if (newline) host_.console.WriteLine();
  SendBytes(text);
  if (newline) SendBytes("\r\n");
}

void Session::Colour(int foreground) {
  if (run_.LocalMode) host_.console.SetForeground(foreground);
}

void Session::Ask(int foreground, std::string_view question) {
  Colour(foreground);
  Write(question);
  Colour(colour::LightGrey);
}

void Session::CheckCarrier() {
  if (run_.LocalMode) return;
  if (!CarrierDetect()) {
    pending_.clear();  // nothing further goes to a caller who hung up
    EndProgram(1);
  }
}

void Session::FlushInput() {
  if (run_.LocalMode) return;
  // What is gathered goes out with the question that follows, in the same
  // order: the line takes it at once, so handing it over first would only
  // add a write.
  line_.FlushInput(run_.CommandPort);
  CheckCarrier();
}

void Session::CountIdlePoll(long& idlePolls) {
  if (++idlePolls >= run_.IdleLimit) ExitProgram(1);
}

char Session::WaitKey() {
  if (run_.LocalMode) {
    host_.console.DiscardWaitingKeys();
    int key = host_.console.ReadKey();
    if (key == 0) {
      host_.console.ReadKey();  // the scan code of an extended key
      key = 0;
    }
    run_.LastKey = UpperChar(static_cast<char>(key));
    return run_.LastKey;
  }
  FlushOutput();
  line_.FlushInput(run_.CommandPort);
  // The operator's screen shows the session up to the question.
  host_.console.Flush();
  long idlePolls = 0;
  for (;;) {
    if (line_.WaitForInput(run_.CommandPort, IdlePollTicks) == 0) {
      int ch = ReceiveChar();
      if (ch == LineFeed && previousWasCr_) {  // the rest of a CR LF
        previousWasCr_ = false;
        continue;
      }
      if (IsEnter(ch)) ch = CarriageReturn;
      run_.LastKey = UpperChar(static_cast<char>(ch));
      if (Printable(ch)) {
        SendChar(static_cast<unsigned char>(run_.LastKey));
        host_.console.Write(std::string_view(&run_.LastKey, 1));
      }
      return run_.LastKey;
    }
    CheckCarrier();
    CountIdlePoll(idlePolls);
  }
}

bool Session::EndsByWordWrap(char typed) const {
  const std::size_t length = run_.InputLine.size();
  return (typed == ' ' && length > WrapAfterBlank) || length > WrapAlways;
}

void Session::EraseLastCharacter() {
  run_.InputLine.pop_back();
  if (Remote()) {
    SendBytes("\b \b");
    FlushOutput();
  }
  Console& c = host_.console;
  const int column = c.WhereX() > 1 ? c.WhereX() - 1 : 1;
  c.GotoXY(column, c.WhereY());
  c.Write(" ");
  c.GotoXY(column, c.WhereY());
}

const std::string& Session::ReadRemoteLine(bool masked) {
  const int port = run_.CommandPort;
  long idlePolls = 0;
  for (;;) {
    CheckCarrier();
    int waiting = 0;
    bool received = false;
    while (line_.InputCount(port, waiting) == 0 && waiting > 0) {
      received = true;
      idlePolls = 0;
      const int ch = ReceiveChar();
      if (IsEnter(ch)) {
        SendText("", true);
        FlushOutput();  // the echo goes at once
        return run_.InputLine;
      }
      if (ch == Backspace || ch == Delete) {
        if (!run_.InputLine.empty()) EraseLastCharacter();
        continue;
      }
      // Control bytes (a NUL, a line feed after the CR, an escape sequence's
      // lead-in) do not go into a message.
      if (!Printable(ch)) continue;
      run_.InputLine.push_back(static_cast<char>(ch));
      const char shown = masked ? '*' : static_cast<char>(ch);
      SendChar(static_cast<unsigned char>(shown));
      host_.console.Write(std::string_view(&shown, 1));
      if (EndsByWordWrap(static_cast<char>(ch))) {
        SendBytes("\r\n");
        FlushOutput();
        host_.console.WriteLine();
        return run_.InputLine;
      }
    }
    if (received) continue;
    FlushOutput();
    host_.console.Flush();
    if (line_.WaitForInput(port, IdlePollTicks) != 0) CountIdlePoll(idlePolls);
  }
}

const std::string& Session::ReadLocalLine(bool masked) {
  Console& c = host_.console;
  for (;;) {
    const int key = c.ReadKey();
    if (key == 0) {
      c.ReadKey();  // extended keys are skipped
      continue;
    }
    if (key == key::Enter) break;
    if (key == key::Backspace) {
      if (!run_.InputLine.empty()) EraseLastCharacter();
      continue;
    }
    if (key < ' ' || key > 'z') continue;
    run_.InputLine.push_back(static_cast<char>(key));
    const char shown = masked ? '*' : static_cast<char>(key);
    c.Write(std::string_view(&shown, 1));
    if (EndsByWordWrap(static_cast<char>(key))) break;
  }
  c.WriteLine();
  return run_.InputLine;
}

const std::string& Session::ReadLine(bool masked) {
  run_.InputLine.clear();
  if (run_.LocalMode) return ReadLocalLine(masked);
  FlushInput();
  return ReadRemoteLine(masked);
}

void Session::ClearScreen() {
  host_.console.ClearScreen();
  if (Remote()) {
    std::string lines;
    for (int i = 0; i < 25; ++i) lines += "\r\n";
    SendBytes(lines);
    FlushOutput();  // checks the carrier before anything goes out
  }
}

void Session::ExitProgram(int code) {
  const int port = run_.CommandPort;
  if (run_.PortOpen) FlushOutput();
  if (run_.KeepPortOpen) {
    host_.console.WriteLine("Exiting with port open...");
    if (run_.PortOpen) {
      line_.SetParameter(port, line_parameter::KeepLineAtClose, 1);
      const int closed = line_.Close(port);
      run_.PortOpen = false;
      if (closed != 0) {
        const LineErrorText error = line_.ErrorText(closed);
        host_.console.WriteLine("ERROR: " + error.text);
        host_.console.WriteLine("     : " + error.hint);
      }
    }
    EndProgram(0);
  }
  if (run_.PortOpen) {
    line_.Close(port);
    run_.PortOpen = false;
  }
  EndProgram(code);
}

void Session::ShowBanner() {
  Line(std::string(19, ' ') + std::string(MakerName));
  Line("                           Remote Message Module 1.45");
  Line();
}

void Session::StampDate() { run_.DateText = Cut(FormatDateText(host_.clock.Now()), 30); }

void LingerForTheCaller(Session& s) {
  constexpr int LingerMs = 1000;
  s.FlushOutput();
  if (s.Remote()) s.host().console.Delay(LingerMs);
}

}  // namespace talvo::remote
