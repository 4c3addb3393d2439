#include "platform/termios_device.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace talvo {

namespace {

speed_t SpeedConstant(int speed) {
  switch (speed) {
    case 110: return B110;
    case 150: return B150;
    case 300: return B300;
    case 600: return B600;
    case 1200: return B1200;
    case 2400: return B2400;
    case 4800: return B4800;
    case 9600: return B9600;
    case 19200: return B19200;
    default: return B0;
  }
}

void MakeRaw(termios& t) {
  t.c_iflag &= ~static_cast<tcflag_t>(BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON |
                                      IXOFF | INPCK);
  t.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  t.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  t.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | CSTOPB);
  t.c_cflag |= CS8;
  t.c_cc[VMIN] = 1;
  t.c_cc[VTIME] = 0;
}

int SetAttributes(int fd, const termios& t) {
  while (tcsetattr(fd, TCSANOW, &t) != 0) {
    if (errno != EINTR) return -1;
  }
  return 0;
}

}  // namespace

int OpenDevice(const std::string& path, OpenedDevice& device, std::string& detail) {
  const int fd = open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    const int error = errno;
    detail = path + " (" + std::strerror(error) + ")";
    return error == EBUSY ? line_error::PortBusy : line_error::CannotOpen;
  }
  termios t{};
  if (tcgetattr(fd, &t) != 0) {
    detail = path;
    close(fd);
    return line_error::NotASerialLine;
  }
  device.saved = t;
  MakeRaw(t);
  // Breaks and bytes with parity errors never reach the caller's input.
  t.c_iflag |= IGNBRK | IGNPAR;
  t.c_cflag |= CREAD | CLOCAL | HUPCL;
  if (SetAttributes(fd, t) != 0) {
    detail = path + " (" + std::strerror(errno) + ")";
    close(fd);
    return line_error::NotASerialLine;
  }
  int lines = 0;
  device.hasModemLines = ioctl(fd, TIOCMGET, &lines) == 0;
  device.fd = fd;
  return line_error::Ok;
}

int ApplyLineRecord(int fd, const LineRecord& record, std::string& detail) {
  termios t{};
  if (tcgetattr(fd, &t) != 0) {
    detail = std::strerror(errno);
    return line_error::BadLineSetting;
  }
  const speed_t speed = SpeedConstant(record.speed);
  if (speed == B0 || cfsetispeed(&t, speed) != 0 || cfsetospeed(&t, speed) != 0)
    return line_error::BadSpeed;
  static constexpr tcflag_t Sizes[] = {CS5, CS6, CS7, CS8};
  t.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS);
  t.c_cflag |= Sizes[record.dataBits - 5];
  if (record.parity != 'N') t.c_cflag |= PARENB;
  if (record.parity == 'O') t.c_cflag |= PARODD;
  if (record.stopBits == 2) t.c_cflag |= CSTOPB;
  t.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF);
  if (record.options[0]) t.c_iflag |= IXON | IXOFF;
  if (record.options[1]) t.c_cflag |= CRTSCTS;
  if (SetAttributes(fd, t) != 0) {
    detail = std::strerror(errno);
    return line_error::BadLineSetting;
  }
  termios check{};
  if (tcgetattr(fd, &check) != 0 || cfgetospeed(&check) != speed) return line_error::BadSpeed;
  if ((check.c_cflag & CSIZE) != Sizes[record.dataBits - 5]) return line_error::BadLineSetting;
  return line_error::Ok;
}

int ModemStatusByte(int lines) {
  return ((lines & TIOCM_CAR) ? 0x80 : 0) | ((lines & TIOCM_RNG) ? 0x40 : 0) |
         ((lines & TIOCM_DSR) ? 0x20 : 0) | ((lines & TIOCM_CTS) ? 0x10 : 0);
}

bool ReadModemStatus(int fd, int& status) {
  int lines = 0;
  if (ioctl(fd, TIOCMGET, &lines) != 0) return false;
  status = ModemStatusByte(lines);
  return true;
}

void CloseDevice(OpenedDevice& device, bool keepLine) {
  if (device.fd < 0) return;
  termios t = device.saved;
  if (keepLine)
    t.c_cflag &= ~static_cast<tcflag_t>(HUPCL);
  else
    t.c_cflag |= HUPCL;
  SetAttributes(device.fd, t);
  close(device.fd);
  device.fd = -1;
}

bool MakeTerminalRaw(int fd, termios& saved) {
  if (tcgetattr(fd, &saved) != 0) return false;
  termios t = saved;
  MakeRaw(t);
  return SetAttributes(fd, t) == 0;
}

}  // namespace talvo

