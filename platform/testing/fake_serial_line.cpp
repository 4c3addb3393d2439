#include "platform/testing/fake_serial_line.h"

namespace talvo {

namespace e = line_error;

void FakeSerialLine::Fail(LineOperation operation, int code, int times) {
  faults_[operation] = {code, times};
}

int FakeSerialLine::Calls(LineOperation operation) const {
  const auto it = calls_.find(operation);
  return it == calls_.end() ? 0 : it->second;
}

int FakeSerialLine::Injected(LineOperation operation) {
  ++calls_[operation];
  const auto it = faults_.find(operation);
  if (it == faults_.end()) return -1;
  const int code = it->second.first;
  if (it->second.second > 0 && --it->second.second == 0) faults_.erase(it);
  return code;
}

int FakeSerialLine::CheckPort(int port) const {
  if (port < 1) return e::BadPortNumber;
  return open_ && port == port_ ? e::Ok : e::NotOpen;
}

std::size_t FakeSerialLine::BytesNotArrived() const {
  std::size_t n = 0;
  for (const auto& burst : bursts_) n += burst.size();
  return n;
}

void FakeSerialLine::Type(std::string_view bytes, int status) {
  std::deque<Byte> burst;
  for (const char c : bytes) burst.push_back({static_cast<unsigned char>(c), status});
  bursts_.push_back(std::move(burst));
}

void FakeSerialLine::TypeAhead(std::string_view bytes) {
  for (const char c : bytes) queue_.push_back({static_cast<unsigned char>(c), 0});
}

void FakeSerialLine::LookForInput(int ticks) {
  if (!carrier_ || !queue_.empty()) return;
  if (bursts_.empty() && inputHook_) inputHook_();
  while (!bursts_.empty() && bursts_.front().empty()) bursts_.pop_front();
  if (bursts_.empty()) {
    if (hangUpWhenIdle_)
      carrier_ = false;
    else if (idleHook_)
      idleHook_(ticks);
    return;
  }
  auto& burst = bursts_.front();
  while (!burst.empty() && static_cast<int>(queue_.size()) < receiveSize_) {
    queue_.push_back(burst.front());
    burst.pop_front();
  }
  if (burst.empty()) bursts_.pop_front();
}

void FakeSerialLine::CheckHangUpAfterSent() {
  if (sent_.size() >= hangUpAfterSent_) carrier_ = false;
}

int FakeSerialLine::Open(int port, int receiveQueue, int transmitQueue, int interruptLine,
                         int portAddress) {
  if (const int code = Injected(LineOperation::Open); code >= 0) return code;
  if (const int code =
          CheckOpenArguments(port, receiveQueue, transmitQueue, interruptLine, portAddress))
    return code;
  if (open_) return e::AlreadyOpen;
  open_ = true;
  port_ = port;
  ++opens_;
  receiveSize_ = receiveQueue;
  transmitSize_ = transmitQueue;
  return e::Ok;
}

int FakeSerialLine::Close(int port) {
  if (const int code = Injected(LineOperation::Close); code >= 0) return code;
  if (const int code = CheckPort(port)) return code;
  open_ = false;
  ++closes_;
  queue_.clear();
  backlog_ = 0;
  return e::Ok;
}

int FakeSerialLine::GetLineRecord(int port, LineRecord& record) {
  if (const int code = Injected(LineOperation::GetLineRecord); code >= 0) return code;
  if (const int code = CheckPort(port)) return code;
  record = record_;
  return e::Ok;
}

int FakeSerialLine::SetLineRecord(int port, const LineRecord& record) {
  if (const int code = Injected(LineOperation::SetLineRecord); code >= 0) return code;
  if (const int code = CheckPort(port)) return code;
  if (const int code = CheckLineRecord(record)) return code;
  record_ = record;
  return e::Ok;
}

int FakeSerialLine::GetParameter(int port, int parameter, int& value) {
  if (const int code = Injected(LineOperation::GetParameter); code >= 0) return code;
  if (const int code = CheckPort(port)) return code;
  if (parameter == line_parameter::KeepLineAtClose) {
    value = keepLine_;
    return e::Ok;
  }
  if (parameter == line_parameter::ModemStatus) {
    value = carrier_ ? ModemStatusCarrier | 0x30 : 0;
    return e::Ok;
  }
  return e::BadParameter;
}

int FakeSerialLine::SetParameter(int port, int parameter, int value) {
  if (const int code = Injected(LineOperation::SetParameter); code >= 0) return code;
  if (const int code = CheckPort(port)) return code;
  if (parameter != line_parameter::KeepLineAtClose) return e::BadParameter;
  keepLine_ = value;
  return e::Ok;
}

int FakeSerialLine::InputCount(int port, int& count) {
  count = 0;
  if (const int code = Injected(LineOperation::InputCount); code >= 0) return code;
  if (const int code = CheckPort(port)) return code;
  LookForInput(0);
  count = static_cast<int>(queue_.size());
  return e::Ok;
}

int FakeSerialLine::TransmitCount(int port, int& count) {
  count = 0;
  if (const int code = Injected(LineOperation::TransmitCount); code >= 0) return code;
  if (const int code = CheckPort(port)) return code;
  if (!carrier_) backlog_ = 0;
  count = backlog_;
  backlog_ = drainStep_ > 0 && backlog_ > drainStep_ ? backlog_ - drainStep_ : 0;
  return e::Ok;
}

int FakeSerialLine::ReadChar(int port, int& ch, int& status) {
  ch = 0;
  status = 0;
  if (const int code = Injected(LineOperation::ReadChar); code >= 0) return code;
  if (const int code = CheckPort(port)) return code;
  LookForInput(0);
  if (queue_.empty()) return e::QueueEmpty;
  ch = queue_.front().value;
  status = queue_.front().status;
  queue_.pop_front();
  return e::Ok;
}

int FakeSerialLine::WriteChar(int port, int ch) {
  if (const int code = Injected(LineOperation::WriteChar); code >= 0) return code;
  if (const int code = CheckPort(port)) return code;
  if (!carrier_) return e::Ok;
  if (backlog_ >= transmitSize_) return e::TransmitQueueFull;
  sent_.push_back(static_cast<char>(ch & 0xFF));
  CheckHangUpAfterSent();
  return e::Ok;
}

int FakeSerialLine::WriteBlock(int port, std::string_view bytes) {
  if (const int code = Injected(LineOperation::WriteBlock); code >= 0) return code;
  if (const int code = CheckPort(port)) return code;
  if (!carrier_) return e::Ok;
  if (backlog_ + static_cast<int>(bytes.size()) > transmitSize_) return e::TransmitQueueFull;
  for (const char c : bytes) {
    if (!carrier_) break;
    sent_.push_back(c);
    CheckHangUpAfterSent();
  }
  return e::Ok;
}

int FakeSerialLine::WaitForInput(int port, int ticks) {
  if (const int code = Injected(LineOperation::WaitForInput); code >= 0) return code;
  if (const int code = CheckPort(port)) return code;
  LookForInput(ticks > 0 ? ticks : 0);
  return queue_.empty() ? e::TimeOut : e::Ok;
}

int FakeSerialLine::FlushInput(int port) {
  if (const int code = Injected(LineOperation::FlushInput); code >= 0) return code;
  if (const int code = CheckPort(port)) return code;
  queue_.clear();
  ++inputFlushes_;
  return e::Ok;
}

int FakeSerialLine::FlushOutput(int port) {
  if (const int code = Injected(LineOperation::FlushOutput); code >= 0) return code;
  if (const int code = CheckPort(port)) return code;
  backlog_ = 0;
  ++outputFlushes_;
  return e::Ok;
}

}  // namespace talvo
