#pragma once
// The termios side of the serial line: opening a serial device or a
// pseudo-terminal as the caller's line, its speed and framing, its modem
// lines, and raw mode for a terminal on standard input.

#include <string>

#include <termios.h>

#include "platform/serial_line.h"

namespace talvo {

struct OpenedDevice {
  int fd = -1;
  termios saved{};
  bool hasModemLines = false;  // TIOCMGET works: the carrier is DCD
};

// Opens path for reading and writing, without making it the controlling
// terminal and without waiting for carrier (non-blocking), and sets it raw,
// 8N1, receiver on, modem control lines ignored for reads and writes, at its
// present speed. Returns 0 or CannotOpen, PortBusy, NotASerialLine; detail
// gets the host's reason.
int OpenDevice(const std::string& path, OpenedDevice& device, std::string& detail);

// Sets speed, parity, data bits, stop bits and the flow-control switches.
// The record has been checked already; BadSpeed when termios does not take
// the speed (or reads back another), BadLineSetting when it refuses the rest.
int ApplyLineRecord(int fd, const LineRecord& record, std::string& detail);

// The modem status byte (bit 7 DCD, 6 RI, 5 DSR, 4 CTS); false when the
// device has no modem lines or is gone.
bool ReadModemStatus(int fd, int& status);
// The byte for the TIOCM_* bits of TIOCMGET.
int ModemStatusByte(int modemLines);

// Gives the device its settings from before the open, hanging up at close
// (HUPCL) unless keepLine, and closes it.
void CloseDevice(OpenedDevice& device, bool keepLine);

// Raw mode for a terminal on fd (no echo, no line editing, no signal keys, no
// output processing, 8 bits); the settings before it go to saved. False when
// fd is no terminal.
bool MakeTerminalRaw(int fd, termios& saved);

}  // namespace talvo
