// The serial line on the host: a device through termios, or standard input
// and output (plain or telnet), with the kit's receive and transmit queues.

#include <algorithm>
#include <chrono>
#include <csignal>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include <unistd.h>

#include "platform/exit.h"
#include "platform/line_stream.h"
#include "platform/serial_line.h"
#include "platform/telnet_filter.h"
#include "platform/termios_device.h"

namespace talvo {

namespace {

namespace e = line_error;

constexpr int kTickMs = 55;  // 1/18.2 second
// Output still queued at the close is sent for this long at most (more when
// the line speed needs it), so that a caller who stops reading cannot hold
// the program.
constexpr int kCloseDrainMs = 2000;
constexpr int kLongestCloseDrainMs = 30000;
// What a flush of the input reads and drops at most, so that a caller who
// floods the line cannot keep it flushing.
constexpr std::size_t kFlushLimit = 64 * 1024;

struct Port {
  LineKind kind = LineKind::Device;
  OpenedDevice device;
  LineStream stream = LineStream::ForDevice(-1);
  bool stdinRaw = false;
  termios stdinSaved{};
  std::size_t receiveSize = 0;
  std::size_t transmitSize = 0;
  std::string received;  // the receive queue, from receivedStart on
  std::size_t receivedStart = 0;
  std::string transmit;  // the transmit queue
  TelnetFilter telnet;
  bool hungUp = false;
  LineRecord record;
  int keepLine = 0;

  std::size_t Waiting() const { return received.size() - receivedStart; }
  bool HasModemLines() const { return kind == LineKind::Device && device.hasModemLines; }
};

class HostSerialLine : public SerialLine {
 public:
  HostSerialLine(Environment& env, int inputFd, int outputFd)
      : env_(env), inputFd_(inputFd), outputFd_(outputFd) {}
  ~HostSerialLine() override {
    for (auto& [number, port] : ports_) Finish(*port);
  }

  int Open(int port, int receiveQueue, int transmitQueue, int interruptLine,
           int portAddress) override;
  int Close(int port) override;
  int GetLineRecord(int port, LineRecord& record) override;
  int SetLineRecord(int port, const LineRecord& record) override;
  int GetParameter(int port, int parameter, int& value) override;
  int SetParameter(int port, int parameter, int value) override;
  int InputCount(int port, int& count) override;
  int TransmitCount(int port, int& count) override;
  int ReadChar(int port, int& ch, int& status) override;
  int WriteChar(int port, int ch) override;
  int WriteBlock(int port, std::string_view bytes) override;
  int WaitForInput(int port, int ticks) override;
  int FlushInput(int port) override;
  int FlushOutput(int port) override;
  LineErrorText ErrorText(int code) override;

 private:
  // The open port of that number, or null with code set.
  Port* Find(int number, int& code);
  int Fail(int code, std::string detail) {
    details_[code] = std::move(detail);
    return code;
  }
  // Takes in what the host has for the receive queue; 0 or ReceiveFault.
  int Fill(Port& port);
  // Hands the transmit queue to the host as far as it takes it; 0 or
  // TransmitFault.
  int Drain(Port& port);
  void HangUp(Port& port) {
    port.hungUp = true;
    port.transmit.clear();
  }
  bool Carrier(Port& port);
  // Sends what is left (bounded in time) and gives the host back its state.
  void Finish(Port& port);

  Environment& env_;
  int inputFd_;
  int outputFd_;
  std::map<int, std::shared_ptr<Port>> ports_;
  std::map<int, std::string> details_;
};

Port* HostSerialLine::Find(int number, int& code) {
  if (number < 1) {
    code = e::BadPortNumber;
    return nullptr;
  }
  const auto it = ports_.find(number);
  if (it == ports_.end()) {
    code = e::NotOpen;
    return nullptr;
  }
  code = e::Ok;
  return it->second.get();
}

int HostSerialLine::Open(int number, int receiveQueue, int transmitQueue, int interruptLine,
                         int portAddress) {
  if (const int code =
          CheckOpenArguments(number, receiveQueue, transmitQueue, interruptLine, portAddress))
    return code;
  if (ports_.count(number) != 0) return e::AlreadyOpen;
  auto port = std::make_shared<Port>();
  port->kind = LineKindOf(env_, number);
  port->receiveSize = static_cast<std::size_t>(receiveQueue);
  port->transmitSize = static_cast<std::size_t>(transmitQueue);
  // A caller who hangs up must end the session through the lost carrier,
  // not through a signal.
  std::signal(SIGPIPE, SIG_IGN);
  if (port->kind == LineKind::Device) {
    std::string detail;
    const int code = OpenDevice(LineDevicePath(env_, number), port->device, detail);
    if (code != e::Ok) return Fail(code, detail);
    port->stream = LineStream::ForDevice(port->device.fd);
  } else {
    std::signal(SIGHUP, SIG_IGN);
    port->stream = LineStream::ForStreams(inputFd_, outputFd_);
    port->stdinRaw = MakeTerminalRaw(inputFd_, port->stdinSaved);
    if (port->kind == LineKind::Telnet) port->transmit = TelnetFilter::Greeting();
  }
  ports_[number] = port;
  // Every way out of the program sends what is queued and restores the
  // terminal, also when the port was never closed.
  AtProgramEnd([this, weak = std::weak_ptr<Port>(port)] {
    if (const auto alive = weak.lock()) Finish(*alive);
  });
  Drain(*port);
  return e::Ok;
}

void HostSerialLine::Finish(Port& port) {
  using Clock = std::chrono::steady_clock;
  const int speed = std::max(port.record.speed, 110);
  const long long lineMs = static_cast<long long>(port.transmit.size()) * 10000 / speed;
  const auto deadline =
      Clock::now() + std::chrono::milliseconds(std::min<long long>(
                         kLongestCloseDrainMs, kCloseDrainMs + lineMs));
  while (!port.transmit.empty() && !port.hungUp && Clock::now() < deadline) {
    if (Drain(port) != e::Ok) break;
    bool writable = false;
    if (!port.transmit.empty()) port.stream.Wait(kTickMs, true, writable);
  }
  port.transmit.clear();
  // What the host holds still is waited for too: a program that hands the
  // connection on (socat) may drop what it has not read when we end, and a
  // TCP connection closed with data unsent can lose it.
  while (!port.hungUp && port.stream.Untaken() > 0 && Clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  if (port.stdinRaw) {
    tcsetattr(inputFd_, TCSANOW, &port.stdinSaved);
    port.stdinRaw = false;
  }
  port.stream = LineStream::ForDevice(-1);
  CloseDevice(port.device, port.keepLine == 1);
}

int HostSerialLine::Close(int number) {
  int code = e::Ok;
  Port* port = Find(number, code);
  if (port == nullptr) return code;
  Finish(*port);
  ports_.erase(number);
  return e::Ok;
}

int HostSerialLine::GetLineRecord(int number, LineRecord& record) {
  int code = e::Ok;
  Port* port = Find(number, code);
  if (port == nullptr) return code;
  record = port->record;
  return e::Ok;
}

int HostSerialLine::SetLineRecord(int number, const LineRecord& record) {
  int code = e::Ok;
  Port* port = Find(number, code);
  if (port == nullptr) return code;
  if (const int refused = CheckLineRecord(record)) return refused;
  if (port->kind == LineKind::Device) {
    std::string detail;
    if (const int refused = ApplyLineRecord(port->device.fd, record, detail))
      return Fail(refused, detail);
  }
  port->record = record;
  return e::Ok;
}

bool HostSerialLine::Carrier(Port& port) {
  if (!port.hungUp) Fill(port);  // an ended input is noticed here
  if (port.hungUp) return false;
  if (!port.HasModemLines()) return true;
  int status = 0;
  if (!ReadModemStatus(port.device.fd, status)) {
    HangUp(port);  // the device is gone
    return false;
  }
  return (status & ModemStatusCarrier) != 0;
}

int HostSerialLine::GetParameter(int number, int parameter, int& value) {
  int code = e::Ok;
  Port* port = Find(number, code);
  if (port == nullptr) return code;
  if (parameter == line_parameter::KeepLineAtClose) {
    value = port->keepLine;
    return e::Ok;
  }
  if (parameter != line_parameter::ModemStatus) return e::BadParameter;
  if (port->HasModemLines()) {
    Fill(*port);
    if (port->hungUp || !ReadModemStatus(port->device.fd, value)) {
      HangUp(*port);
      value = 0;
    }
    return e::Ok;
  }
  value = Carrier(*port) ? ModemStatusCarrier | 0x30 : 0;
  return e::Ok;
}

int HostSerialLine::SetParameter(int number, int parameter, int value) {
  int code = e::Ok;
  Port* port = Find(number, code);
  if (port == nullptr) return code;
  if (parameter != line_parameter::KeepLineAtClose) return e::BadParameter;
  port->keepLine = value;
  return e::Ok;
}

int HostSerialLine::Fill(Port& port) {
  if (port.hungUp) return e::Ok;
  if (port.receivedStart >= port.receiveSize || port.receivedStart == port.received.size()) {
    port.received.erase(0, port.receivedStart);
    port.receivedStart = 0;
  }
  const std::size_t room = port.receiveSize - std::min(port.receiveSize, port.Waiting());
  if (room == 0) return e::Ok;
  char buffer[4096];
  std::size_t count = 0;
  switch (port.stream.Read(buffer, std::min(room, sizeof buffer), count)) {
    case IoResult::Done: break;
    case IoResult::Nothing: return e::Ok;
    case IoResult::HungUp: HangUp(port); return e::Ok;
    case IoResult::Fault: return Fail(e::ReceiveFault, port.stream.Detail());
  }
  if (port.kind == LineKind::Telnet) {
    std::string replies;
    port.telnet.Take(std::string_view(buffer, count), port.received, replies);
    // Answers to the client go out ahead of nothing else: they join the
    // queue, as long as it has room for them.
    if (port.transmit.size() + replies.size() <= port.transmitSize) port.transmit += replies;
    if (!replies.empty()) Drain(port);
  } else {
    port.received.append(buffer, count);
  }
  return e::Ok;
}

int HostSerialLine::Drain(Port& port) {
  std::size_t done = 0;
  int code = e::Ok;
  while (done < port.transmit.size() && !port.hungUp) {
    std::size_t count = 0;
    const IoResult result =
        port.stream.Write(port.transmit.data() + done, port.transmit.size() - done, count);
    done += count;
    if (result == IoResult::HungUp) HangUp(port);
    if (result == IoResult::Fault) code = Fail(e::TransmitFault, port.stream.Detail());
    if (result != IoResult::Done) break;
  }
  if (!port.hungUp) port.transmit.erase(0, done);
  return code;
}

int HostSerialLine::InputCount(int number, int& count) {
  count = 0;
  int code = e::Ok;
  Port* port = Find(number, code);
  if (port == nullptr) return code;
  code = Fill(*port);
  count = static_cast<int>(port->Waiting());
  return code;
}

int HostSerialLine::TransmitCount(int number, int& count) {
  count = 0;
  int code = e::Ok;
  Port* port = Find(number, code);
  if (port == nullptr) return code;
  if (!port->transmit.empty()) {
    code = Drain(*port);
    if (code == e::Ok && !port->transmit.empty()) {
      bool writable = false;
      port->stream.Wait(kTickMs, true, writable);
      if (writable) code = Drain(*port);
    }
  }
  count = static_cast<int>(port->transmit.size());
  return code;
}

int HostSerialLine::ReadChar(int number, int& ch, int& status) {
  ch = 0;
  status = 0;
  int code = e::Ok;
  Port* port = Find(number, code);
  if (port == nullptr) return code;
  if (port->Waiting() == 0) {
    if (const int fault = Fill(*port)) return fault;
    if (port->Waiting() == 0) return e::QueueEmpty;
  }
  ch = static_cast<unsigned char>(port->received[port->receivedStart++]);
  return e::Ok;
}

int HostSerialLine::WriteChar(int number, int ch) {
  int code = e::Ok;
  Port* port = Find(number, code);
  if (port == nullptr) return code;
  if (port->hungUp) return e::Ok;
  if (port->transmit.size() >= port->transmitSize) {
    if (const int fault = Drain(*port)) return fault;
    if (port->transmit.size() >= port->transmitSize) return e::TransmitQueueFull;
  }
  const auto byte = static_cast<unsigned char>(ch & 0xFF);
  if (port->kind == LineKind::Telnet)
    TelnetFilter::Escape(byte, port->transmit);
  else
    port->transmit.push_back(static_cast<char>(byte));
  return Drain(*port);
}

int HostSerialLine::WriteBlock(int number, std::string_view bytes) {
  int code = e::Ok;
  Port* port = Find(number, code);
  if (port == nullptr) return code;
  if (port->hungUp) return e::Ok;
  std::string escaped;
  std::string_view queued = bytes;
  if (port->kind == LineKind::Telnet) {
    for (const char c : bytes) TelnetFilter::Escape(static_cast<unsigned char>(c), escaped);
    queued = escaped;
  }
  if (port->transmit.size() + queued.size() > port->transmitSize) {
    if (const int fault = Drain(*port)) return fault;
    if (port->transmit.size() + queued.size() > port->transmitSize) return e::TransmitQueueFull;
  }
  port->transmit.append(queued);
  return Drain(*port);
}

int HostSerialLine::WaitForInput(int number, int ticks) {
  int code = e::Ok;
  Port* port = Find(number, code);
  if (port == nullptr) return code;
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::milliseconds(std::max(ticks, 0) * kTickMs);
  for (;;) {
    if (port->Waiting() > 0) return e::Ok;
    if (const int fault = Fill(*port)) return fault;
    if (port->Waiting() > 0) return e::Ok;
    if (port->hungUp) return e::TimeOut;
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return e::TimeOut;
    bool writable = false;
    const bool wantWrite = !port->transmit.empty();
    const IoResult waited = port->stream.Wait(static_cast<int>(left), wantWrite, writable);
    if (waited == IoResult::Fault) return Fail(e::CannotWatchLine, port->stream.Detail());
    if (writable) Drain(*port);
    if (waited == IoResult::Nothing && !writable && !wantWrite) return e::TimeOut;
  }
}

int HostSerialLine::FlushInput(int number) {
  int code = e::Ok;
  Port* port = Find(number, code);
  if (port == nullptr) return code;
  std::size_t dropped = 0;
  for (;;) {
    port->received.clear();
    port->receivedStart = 0;
    if (port->hungUp || dropped >= kFlushLimit) break;
    if (const int fault = Fill(*port)) return fault;
    if (port->Waiting() == 0) break;
    dropped += port->Waiting();
  }
  return e::Ok;
}

int HostSerialLine::FlushOutput(int number) {
  int code = e::Ok;
  Port* port = Find(number, code);
  if (port == nullptr) return code;
  port->transmit.clear();
  if (port->kind == LineKind::Device) tcflush(port->device.fd, TCOFLUSH);
  return e::Ok;
}

LineErrorText HostSerialLine::ErrorText(int code) {
  LineErrorText text = StandardErrorText(code);
  const auto it = details_.find(code);
  if (it != details_.end() && !it->second.empty()) text.text += ": " + it->second;
  return text;
}

}  // namespace

std::unique_ptr<SerialLine> MakeHostSerialLine(Environment& env, int inputFd, int outputFd) {
  return std::make_unique<HostSerialLine>(env, inputFd, outputFd);
}

}  // namespace talvo
