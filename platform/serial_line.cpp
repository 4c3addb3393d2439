#include "platform/serial_line.h"

#include <algorithm>
#include <cctype>

namespace talvo {

namespace {

constexpr int kLargestQueue = 32767;

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

std::string PortSetting(Environment& env, int port) {
  return env.Get("TALVO_COM" + std::to_string(port));
}

}  // namespace

bool IsLineSpeed(int speed) {
  return std::find(LineSpeeds.begin(), LineSpeeds.end(), speed) != LineSpeeds.end();
}

int CheckOpenArguments(int port, int receiveQueue, int transmitQueue, int interruptLine,
                       int portAddress) {
  if (port < 1) return line_error::BadPortNumber;
  if (receiveQueue < 1 || receiveQueue > kLargestQueue || transmitQueue < 1 ||
      transmitQueue > kLargestQueue)
    return line_error::BadQueueSize;
  if (interruptLine != 0) return line_error::BadInterruptLine;
  if (portAddress != 0) return line_error::BadPortAddress;
  return line_error::Ok;
}

int CheckLineRecord(const LineRecord& record) {
  if (!IsLineSpeed(record.speed)) return line_error::BadSpeed;
  if (record.parity != 'N' && record.parity != 'E' && record.parity != 'O')
    return line_error::BadLineSetting;
  if (record.dataBits < 5 || record.dataBits > 8) return line_error::BadLineSetting;
  if (record.stopBits != 1 && record.stopBits != 2) return line_error::BadLineSetting;
  return line_error::Ok;
}

LineErrorText StandardErrorText(int code) {
  namespace e = line_error;
  constexpr const char* CheckCom = "Check COM address in KIVRAN.RAW";
  constexpr const char* CheckIrq = "Check IRQ address in KIVRAN.RAW";
  constexpr const char* CheckInt = "Check INT address in KIVRAN.RAW";
  constexpr const char* Restart = "Restart TALVO";
  constexpr const char* RestartSystem = "Restart TALVO system";
  constexpr const char* Reinitialize = "Restart or reinitialize TALVO";
  constexpr const char* Support = "Restart TALVO.  Contact product support";
  switch (code) {
    case e::Ok: return {"No error", ""};
    case e::BadPortNumber: return {"Invalid port number", CheckCom};
    case e::CannotOpen: return {"Port cannot be opened", CheckCom};
    case e::NotASerialLine: return {"Port is not a serial line", CheckCom};
    case e::BadSpeed: return {"Invalid baud rate", Reinitialize};
    case e::BadLineSetting: return {"Invalid line settings", Reinitialize};
    case e::NotOpen: return {"Port not open", Restart};
    case e::AlreadyOpen: return {"Port already open", Restart};
    case e::BadInterruptLine: return {"Invalid interrupt line", CheckIrq};
    case e::BadPortAddress: return {"Invalid port address", CheckCom};
    case e::QueueEmpty: return {"Receive queue empty", ""};
    case e::TimeOut: return {"Time-out waiting for input", ""};
    case e::TransmitQueueFull: return {"Transmit queue full", Restart};
    case e::BadParameter: return {"Invalid port parameter", Support};
    case e::ReceiveFault: return {"Receive error", RestartSystem};
    case e::TransmitFault: return {"Transmit error", RestartSystem};
    case e::PortBusy: return {"Port in use by another program", RestartSystem};
    case e::CannotWatchLine: return {"Line interrupt not available", CheckInt};
    case e::BadQueueSize: return {"Invalid queue size", Support};
    default: return {"Unknown port error " + std::to_string(code), Support};
  }
}

LineKind LineKindOf(Environment& env, int port) {
  const std::string value = PortSetting(env, port);
  if (EqualsIgnoringCase(value, "stdio")) return LineKind::Stdio;
  if (EqualsIgnoringCase(value, "telnet")) return LineKind::Telnet;
  return LineKind::Device;
}

std::string LineDevicePath(Environment& env, int port) {
  std::string value = PortSetting(env, port);
  if (!value.empty()) return value;
  return "/dev/ttyS" + std::to_string(port - 1);
}

bool LineUsesStandardStreams(LineKind kind) { return kind != LineKind::Device; }

}  // namespace talvo
