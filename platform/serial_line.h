#pragma once
// The serial line to a caller, as a communications kit: every operation takes
// the port number and returns an error code, 0 for success; results come back
// through reference arguments. The host line (MakeHostSerialLine) works on a
// serial device or pseudo-terminal through termios, or on the program's own
// standard input and output (plain bytes, or a telnet connection); the fake
// line of the tests is platform/testing/fake_serial_line.h.
//
// The session's wrappers CarrierDetect, SendChar, ReceiveChar and
// LogPortError belong to TALVORM's own code (they work on its port number and
// write the log); they are thin: CarrierDetect reads parameter 16 and tests
// bit 7, SendChar waits for TransmitCount 0 and writes, ReceiveChar takes a
// character only when the code is 0 and the status has none of the bits
// status::Rejected, LogPortError logs ErrorText of the last code.
//
// Which line a port is:
//   TALVO_COMn unset or empty  device /dev/ttyS(n-1)
//   TALVO_COMn = a path        that device (serial device or pseudo-terminal)
//   TALVO_COMn = "stdio"       standard input and output as plain bytes (an SSH
//                              forced command; socat with a pty)
//   TALVO_COMn = "telnet"      standard input and output as a telnet connection
//                              (inetd, a systemd socket unit, socat over TCP)
// "stdio" and "telnet" are matched in any letter case. With those two the
// program's own console must not use standard input or output: the session
// uses DetachedConsole() (platform/detached_console.h) in their place.
//
// Carrier: on a serial device it is the modem line DCD (TIOCMGET). Where the
// device has no modem lines (a pseudo-terminal), and on standard input and
// output, the carrier is the connection: it is lost once the caller's side
// hangs up or the input ends (end of file, a read or write error, the other
// side of a pseudo-terminal, pipe or socket closed) and never comes back
// while the port is open. A hang-up is not an error: reads then report an
// empty queue, writes are dropped with code 0, and WaitForInput returns
// TimeOut at once, so the session notices the lost carrier on its next test.
//
// Time: a timer tick is 1/18.2 second (about 55 ms); 18 ticks are a second.

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "platform/environment.h"

namespace talvo {

namespace line_error {
constexpr int Ok = 0;
constexpr int BadPortNumber = 1;    // port number below 1
constexpr int CannotOpen = 2;       // the device cannot be opened (the text names it)
constexpr int NotASerialLine = 3;   // the device is no terminal device (no termios)
constexpr int BadSpeed = 4;         // speed not one of LineSpeeds, or refused by termios
constexpr int BadLineSetting = 5;   // parity, data bits or stop bits not possible
constexpr int NotOpen = 6;          // operation on a port that is not open
constexpr int AlreadyOpen = 7;      // open of a port that is open
constexpr int BadInterruptLine = 8; // interrupt line other than 0 (the standard one)
constexpr int BadPortAddress = 9;   // port address other than 0 (the standard one)
constexpr int QueueEmpty = 10;      // ReadChar with nothing waiting (not a fault)
constexpr int TimeOut = 11;         // WaitForInput: nothing came in time (not a fault)
constexpr int TransmitQueueFull = 12;
constexpr int BadParameter = 13;    // parameter number unknown, or read-only
constexpr int ReceiveFault = 14;    // the host refused a read (not a hang-up)
constexpr int TransmitFault = 15;   // the host refused a write (not a hang-up)
constexpr int PortBusy = 16;        // another program holds the device exclusively
constexpr int CannotWatchLine = 17; // the line cannot be waited on (poll refused)
constexpr int BadQueueSize = 18;    // a queue size below 1 or above 32767
}  // namespace line_error

// The status word of ReadChar. The host line reports 0 (the kernel takes
// breaks and parity errors out of the input); the fake line can report any
// bits. ReceiveChar refuses a character whose status has a Rejected bit.
namespace line_status {
constexpr int QueueOverflow = 0x01;  // characters were lost before this one
constexpr int Overrun = 0x02;
constexpr int ParityError = 0x04;
constexpr int FramingError = 0x08;
constexpr int Break = 0x10;
constexpr int CarrierChanged = 0x20;
constexpr int NoiseError = 0x40;
constexpr int HostFault = 0x80;
constexpr int Rejected = 0xF3;
}  // namespace line_status

// Port parameters (GetParameter / SetParameter).
namespace line_parameter {
// 1 leaves the line up when the port is closed (DTR is not dropped, so the
// modem keeps the call); 0, the default, hangs up at close. Standard input
// and output are never closed by the line, so there it changes nothing.
constexpr int KeepLineAtClose = 15;
// Read only: the modem status byte. Bit 7 DCD, bit 6 RI, bit 5 DSR, bit 4
// CTS; bits 0 to 3 are always 0. Where the carrier is the connection, DCD,
// DSR and CTS are set while it lasts and all bits are 0 after a hang-up.
constexpr int ModemStatus = 16;
}  // namespace line_parameter

constexpr int ModemStatusCarrier = 0x80;

// The speeds the line takes; any other is line_error::BadSpeed.
constexpr std::array<int, 9> LineSpeeds{110, 150, 300, 600, 1200, 2400, 4800, 9600, 19200};
bool IsLineSpeed(int speed);

// The line record (GetLineRecord / SetLineRecord). Option switches, in the
// kit's order: 1 XON/XOFF flow control, 2 RTS/CTS flow control; 3 to 5 are
// kept in the record and have no effect on this host. On standard input and
// output only the speed is checked (it must be one of LineSpeeds); the rest
// is kept and changes nothing, the bytes go as they are.
struct LineRecord {
  int speed = 2400;
  char parity = 'N';  // 'N', 'E' or 'O'
  int dataBits = 8;   // 5 to 8
  int stopBits = 1;   // 1 or 2
  std::array<bool, 5> options{false, true, false, false, false};
};

struct LineErrorText {
  std::string text;
  std::string hint;
};

class SerialLine {
 public:
  virtual ~SerialLine() = default;

  // Opens the port with queues of the given sizes (512 and 2048 for the
  // session). Interrupt line and port address must be 0, the port's standard
  // ones. A device is opened without becoming the controlling terminal and
  // without waiting for carrier, set to raw 8N1 at its present speed;
  // standard input, when it is a terminal, is put into raw mode until Close or
  // the end of the program. A telnet line sends IAC WILL ECHO and IAC WILL
  // SUPPRESS-GO-AHEAD at once. A broken pipe no longer ends the program.
  virtual int Open(int port, int receiveQueue, int transmitQueue, int interruptLine,
                   int portAddress) = 0;
  // Closes the port: output still queued is sent, and taken by the other
  // side (for at most a few seconds; what a hung-up line cannot take is
  // dropped), the receive queue is freed,
  // a device is closed (hanging up unless KeepLineAtClose is 1) and standard
  // input gets its terminal settings back. Code NotOpen when it was not open.
  virtual int Close(int port) = 0;

  virtual int GetLineRecord(int port, LineRecord& record) = 0;
  // BadSpeed for a speed outside LineSpeeds; BadLineSetting for parity other
  // than N/E/O, data bits outside 5..8, stop bits other than 1 or 2. A record
  // that is refused changes nothing.
  virtual int SetLineRecord(int port, const LineRecord& record) = 0;

  // BadParameter for numbers other than KeepLineAtClose and ModemStatus (and
  // for setting ModemStatus).
  virtual int GetParameter(int port, int parameter, int& value) = 0;
  virtual int SetParameter(int port, int parameter, int value) = 0;

  // Characters waiting in the receive queue, after taking in (without
  // waiting) what the host has for it, up to the queue's size. Never waits; a
  // loop that waits for a caller uses WaitForInput.
  virtual int InputCount(int port, int& count) = 0;
  // Characters in the transmit queue not yet handed to the host. When the
  // queue is not empty it first hands on what the host takes, waiting up to
  // one tick for room, so that a loop waiting for 0 does not spin.
  virtual int TransmitCount(int port, int& count) = 0;

  // Takes the next character of the receive queue (0..255) and its status
  // word. QueueEmpty (character and status 0) when nothing waits.
  virtual int ReadChar(int port, int& ch, int& status) = 0;
  // Queues one character (its low 8 bits) for sending and hands the queue to
  // the host as far as it takes it without waiting. TransmitQueueFull when
  // the queue is full. A telnet line sends 255 as IAC IAC.
  virtual int WriteChar(int port, int ch) = 0;
  // Queues all of bytes as WriteChar would queue each, and hands the queue
  // to the host in as few writes as it takes without waiting (one write
  // where the host takes everything, rather than one per character).
  // TransmitQueueFull, with nothing queued, when they do not fit in the room
  // left; after a hang-up the bytes are dropped with code 0.
  virtual int WriteBlock(int port, std::string_view bytes) = 0;

  // Waits up to the given number of timer ticks for a character: 0 when one
  // waits in the receive queue, else TimeOut (at once after a hang-up). Ticks
  // of 0 or below only look.
  virtual int WaitForInput(int port, int ticks) = 0;

  // FlushInput drops the receive queue and what the host holds for it now;
  // FlushOutput drops the transmit queue (and a device's kernel queue).
  virtual int FlushInput(int port) = 0;
  virtual int FlushOutput(int port) = 0;

  // The message text and the hint for a code, for the caller's screen and
  // the log. A text may name the device and the host's reason for the last
  // failure with that code.
  virtual LineErrorText ErrorText(int code) = 0;
};

// The checks every line makes, shared by the host and the fake line: 0 or
// the code of the first fault (port, queue sizes, interrupt line, address;
// speed, then parity, data bits and stop bits).
int CheckOpenArguments(int port, int receiveQueue, int transmitQueue, int interruptLine,
                       int portAddress);
int CheckLineRecord(const LineRecord& record);

// The fixed text and hint of each code (ErrorText of the host line adds the
// details of the last failure to the text).
LineErrorText StandardErrorText(int code);

enum class LineKind { Device, Stdio, Telnet };

// What TALVO_COMn makes port n; for Device also the device path.
LineKind LineKindOf(Environment& env, int port);
std::string LineDevicePath(Environment& env, int port);
// True for Stdio and Telnet: the line takes standard input and output, so
// the session's console is detached (no output, no keyboard).
bool LineUsesStandardStreams(LineKind kind);

// The line on the host, reading TALVO_COMn from env when a port is opened.
// "stdio" and "telnet" use the descriptors given (tests hand in a socket or
// pipe of their own).
std::unique_ptr<SerialLine> MakeHostSerialLine(Environment& env, int inputFd = 0,
                                               int outputFd = 1);

}  // namespace talvo
