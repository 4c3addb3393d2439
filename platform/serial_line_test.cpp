#include "platform/serial_line.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include "platform/termios_device.h"
#include "platform/testing/fake_environment.h"
#include "platform/testing/pseudo_terminal.h"

namespace talvo {
namespace {

using std::string_literals::operator""s;
namespace e = line_error;

// Milliseconds that action takes.
template <typename Action>
long long Took(Action action) {
  const auto start = std::chrono::steady_clock::now();
  action();
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                               start)
      .count();
}

// Everything waiting on fd within timeoutMs.
std::string Drain(int fd, int timeoutMs = 200) {
  std::string got;
  for (;;) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, timeoutMs) <= 0) return got;
    char buffer[4096];
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n <= 0) return got;
    got.append(buffer, static_cast<std::size_t>(n));
    timeoutMs = 20;
  }
}

// The characters the line has for the program, read with ReadChar.
std::string ReadAll(SerialLine& line, int port = 1) {
  std::string got;
  int ch = 0, status = 0;
  while (line.ReadChar(port, ch, status) == e::Ok) got.push_back(static_cast<char>(ch));
  return got;
}

void WriteAll(SerialLine& line, std::string_view text, int port = 1) {
  for (const char c : text) ASSERT_EQ(line.WriteChar(port, static_cast<unsigned char>(c)), e::Ok);
}

bool Carrier(SerialLine& line, int port = 1) {
  int status = 0;
  EXPECT_EQ(line.GetParameter(port, line_parameter::ModemStatus, status), e::Ok);
  return (status & ModemStatusCarrier) != 0;
}

TEST(LineKind, ChosenByTheComVariable) {
  FakeEnvironment env{{"TALVO_COM2", "stdio"}, {"TALVO_COM3", "Telnet"},
                      {"TALVO_COM4", "/dev/pts/7"}, {"TALVO_COM5", "STDIO"}};
  EXPECT_EQ(LineKindOf(env, 1), LineKind::Device);
  EXPECT_EQ(LineDevicePath(env, 1), "/dev/ttyS0");
  EXPECT_EQ(LineKindOf(env, 2), LineKind::Stdio);
  EXPECT_EQ(LineKindOf(env, 3), LineKind::Telnet);
  EXPECT_EQ(LineKindOf(env, 4), LineKind::Device);
  EXPECT_EQ(LineDevicePath(env, 4), "/dev/pts/7");
  EXPECT_EQ(LineKindOf(env, 5), LineKind::Stdio);
  EXPECT_EQ(LineDevicePath(env, 6), "/dev/ttyS5");
  EXPECT_FALSE(LineUsesStandardStreams(LineKind::Device));
  EXPECT_TRUE(LineUsesStandardStreams(LineKind::Stdio));
  EXPECT_TRUE(LineUsesStandardStreams(LineKind::Telnet));
}

TEST(LineChecks, OpenArguments) {
  EXPECT_EQ(CheckOpenArguments(1, 512, 2048, 0, 0), e::Ok);
  EXPECT_EQ(CheckOpenArguments(0, 512, 2048, 0, 0), e::BadPortNumber);
  EXPECT_EQ(CheckOpenArguments(-3, 512, 2048, 0, 0), e::BadPortNumber);
  EXPECT_EQ(CheckOpenArguments(1, 0, 2048, 0, 0), e::BadQueueSize);
  EXPECT_EQ(CheckOpenArguments(1, 512, 40000, 0, 0), e::BadQueueSize);
  EXPECT_EQ(CheckOpenArguments(1, 512, 2048, 4, 0), e::BadInterruptLine);
  EXPECT_EQ(CheckOpenArguments(1, 512, 2048, 0, 0x3F8), e::BadPortAddress);
}

TEST(LineChecks, SpeedsAndFraming) {
  for (const int speed : LineSpeeds) {
    LineRecord record;
    record.speed = speed;
    EXPECT_EQ(CheckLineRecord(record), e::Ok) << speed;
  }
  for (const int speed : {0, 2000, 38400, 57600, 115200, -2400}) {
    LineRecord record;
    record.speed = speed;
    EXPECT_EQ(CheckLineRecord(record), e::BadSpeed) << speed;
  }
  LineRecord parity;
  parity.parity = 'M';
  EXPECT_EQ(CheckLineRecord(parity), e::BadLineSetting);
  LineRecord bits;
  bits.dataBits = 9;
  EXPECT_EQ(CheckLineRecord(bits), e::BadLineSetting);
  LineRecord stops;
  stops.stopBits = 3;
  EXPECT_EQ(CheckLineRecord(stops), e::BadLineSetting);
}

TEST(LineErrorTexts, CarryTheSystemsHints) {
  EXPECT_EQ(StandardErrorText(e::CannotOpen).hint, "Check COM address in KIVRAN.RAW");
  EXPECT_EQ(StandardErrorText(e::BadInterruptLine).hint, "Check IRQ address in KIVRAN.RAW");
  EXPECT_EQ(StandardErrorText(e::CannotWatchLine).hint, "Check INT address in KIVRAN.RAW");
  EXPECT_EQ(StandardErrorText(e::NotOpen).hint, "Restart TALVO");
  EXPECT_EQ(StandardErrorText(e::ReceiveFault).hint, "Restart TALVO system");
  EXPECT_EQ(StandardErrorText(e::BadSpeed).hint, "Restart or reinitialize TALVO");
  EXPECT_EQ(StandardErrorText(e::BadParameter).hint, "Restart TALVO.  Contact product support");
  EXPECT_EQ(StandardErrorText(e::BadSpeed).text, "Invalid baud rate");
  EXPECT_NE(StandardErrorText(99).text.find("99"), std::string::npos);
}

// The host line on a pseudo-terminal, the test on the caller's side.
class DeviceLine : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(pty_.Ready());
    env_.Set("TALVO_COM1", pty_.DevicePath());
    ASSERT_EQ(line_->Open(1, 512, 2048, 0, 0), e::Ok);
  }
  termios DeviceSettings() {
    termios t{};
    const int fd = open(pty_.DevicePath().c_str(), O_RDWR | O_NOCTTY);
    EXPECT_GE(fd, 0);
    EXPECT_EQ(tcgetattr(fd, &t), 0);
    close(fd);
    return t;
  }

  PseudoTerminal pty_;
  FakeEnvironment env_;
  std::unique_ptr<SerialLine> line_ = MakeHostSerialLine(env_);
};

TEST_F(DeviceLine, SetsSpeedAnd8N1Raw) {
  LineRecord record;
  ASSERT_EQ(line_->GetLineRecord(1, record), e::Ok);
  record.speed = 9600;
  ASSERT_EQ(line_->SetLineRecord(1, record), e::Ok);
  const termios t = DeviceSettings();
  EXPECT_EQ(cfgetospeed(&t), B9600);
  EXPECT_EQ(t.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
  EXPECT_EQ(t.c_cflag & (PARENB | CSTOPB), 0u);
  EXPECT_EQ(t.c_lflag & (ECHO | ICANON | ISIG), 0u);
  EXPECT_EQ(t.c_oflag & OPOST, 0u);
  EXPECT_EQ(t.c_iflag & (ICRNL | IXON), 0u);
}

TEST_F(DeviceLine, RefusesABadSpeedAndKeepsTheOldOne) {
  LineRecord record;
  record.speed = 2400;
  ASSERT_EQ(line_->SetLineRecord(1, record), e::Ok);
  record.speed = 2000;
  EXPECT_EQ(line_->SetLineRecord(1, record), e::BadSpeed);
  EXPECT_EQ(line_->ErrorText(e::BadSpeed).text, "Invalid baud rate");
  LineRecord now;
  ASSERT_EQ(line_->GetLineRecord(1, now), e::Ok);
  EXPECT_EQ(now.speed, 2400);
  EXPECT_EQ(cfgetospeed(&static_cast<const termios&>(DeviceSettings())), B2400);
}

TEST_F(DeviceLine, CarriesBytesBothWaysUnchanged) {
  WriteAll(*line_, "A\r\n\xFF\x00z"s);
  int count = -1;
  ASSERT_EQ(line_->TransmitCount(1, count), e::Ok);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(pty_.Receive(500, "z"), "A\r\n\xFF\x00z"s);
  ASSERT_TRUE(pty_.Send("x\r\xFFy"));
  EXPECT_EQ(line_->WaitForInput(1, 18), e::Ok);
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  ASSERT_EQ(line_->InputCount(1, count), e::Ok);
  EXPECT_EQ(count, 4);
  EXPECT_EQ(ReadAll(*line_), "x\r\xFFy");
  int ch = 1, status = 1;
  EXPECT_EQ(line_->ReadChar(1, ch, status), e::QueueEmpty);
  EXPECT_EQ(ch, 0);
  EXPECT_EQ(status, 0);
}

TEST_F(DeviceLine, WaitsForInputTheTicksAskedFor) {
  EXPECT_GE(Took([&] { EXPECT_EQ(line_->WaitForInput(1, 2), e::TimeOut); }), 100);
  EXPECT_LT(Took([&] { EXPECT_EQ(line_->WaitForInput(1, 0), e::TimeOut); }), 50);
  std::thread caller([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    pty_.Send("k");
  });
  EXPECT_LT(Took([&] { EXPECT_EQ(line_->WaitForInput(1, 36), e::Ok); }), 1000);
  caller.join();
  EXPECT_EQ(ReadAll(*line_), "k");
}

TEST_F(DeviceLine, ReceiveQueueHoldsItsSize) {
  ASSERT_TRUE(pty_.Send(std::string(1000, 'q')));
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  int count = 0;
  ASSERT_EQ(line_->InputCount(1, count), e::Ok);
  EXPECT_EQ(count, 512);
  EXPECT_EQ(ReadAll(*line_).size(), 1000u);  // the rest came in as the queue emptied
}

TEST_F(DeviceLine, FlushInputDropsWhatHasArrived) {
  ASSERT_TRUE(pty_.Send("typed ahead"));
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  ASSERT_EQ(line_->FlushInput(1), e::Ok);
  int count = -1;
  ASSERT_EQ(line_->InputCount(1, count), e::Ok);
  EXPECT_EQ(count, 0);
  ASSERT_TRUE(pty_.Send("Y"));
  EXPECT_EQ(line_->WaitForInput(1, 18), e::Ok);
  EXPECT_EQ(ReadAll(*line_), "Y");
}

TEST_F(DeviceLine, CallerHangingUpDropsTheCarrier) {
  EXPECT_TRUE(Carrier(*line_));
  pty_.HangUp();
  EXPECT_FALSE(Carrier(*line_));
  EXPECT_LT(Took([&] { EXPECT_EQ(line_->WaitForInput(1, 18), e::TimeOut); }), 50);
  EXPECT_EQ(line_->WriteChar(1, 'x'), e::Ok);  // dropped, not a fault
  int count = -1;
  EXPECT_EQ(line_->TransmitCount(1, count), e::Ok);
  EXPECT_EQ(count, 0);
  int ch = 0, status = 0;
  EXPECT_EQ(line_->ReadChar(1, ch, status), e::QueueEmpty);
  EXPECT_FALSE(Carrier(*line_));  // and it never comes back
  EXPECT_EQ(line_->Close(1), e::Ok);
}

TEST_F(DeviceLine, CloseHangsUpUnlessTheLineIsKept) {
  ASSERT_EQ(line_->Close(1), e::Ok);
  EXPECT_NE(DeviceSettings().c_cflag & HUPCL, 0u);
  ASSERT_EQ(line_->Open(1, 512, 2048, 0, 0), e::Ok);
  ASSERT_EQ(line_->SetParameter(1, line_parameter::KeepLineAtClose, 1), e::Ok);
  int keep = 0;
  ASSERT_EQ(line_->GetParameter(1, line_parameter::KeepLineAtClose, keep), e::Ok);
  EXPECT_EQ(keep, 1);
  ASSERT_EQ(line_->Close(1), e::Ok);
  EXPECT_EQ(DeviceSettings().c_cflag & HUPCL, 0u);
}

TEST_F(DeviceLine, CloseSendsWhatIsQueued) {
  WriteAll(*line_, "Thanks for calling");
  ASSERT_EQ(line_->Close(1), e::Ok);
  EXPECT_EQ(pty_.Receive(500, "calling"), "Thanks for calling");
}

TEST_F(DeviceLine, OperationsOnPortsNotOpen) {
  int value = 0, ch = 0, status = 0;
  LineRecord record;
  EXPECT_EQ(line_->Open(1, 512, 2048, 0, 0), e::AlreadyOpen);
  EXPECT_EQ(line_->InputCount(2, value), e::NotOpen);
  EXPECT_EQ(line_->ReadChar(2, ch, status), e::NotOpen);
  EXPECT_EQ(line_->WriteChar(2, 'a'), e::NotOpen);
  EXPECT_EQ(line_->WaitForInput(2, 1), e::NotOpen);
  EXPECT_EQ(line_->GetLineRecord(2, record), e::NotOpen);
  EXPECT_EQ(line_->FlushInput(0), e::BadPortNumber);
  EXPECT_EQ(line_->Close(2), e::NotOpen);
  EXPECT_EQ(line_->GetParameter(1, 17, value), e::BadParameter);
  EXPECT_EQ(line_->SetParameter(1, line_parameter::ModemStatus, 0), e::BadParameter);
  EXPECT_EQ(line_->Close(1), e::Ok);
  EXPECT_EQ(line_->Close(1), e::NotOpen);
}

TEST(DeviceLineOpen, FailuresNameTheDevice) {
  FakeEnvironment env{{"TALVO_COM1", "/nonexistent/ttyS9"}, {"TALVO_COM2", "/etc/hostname"}};
  auto line = MakeHostSerialLine(env);
  EXPECT_EQ(line->Open(1, 512, 2048, 0, 0), e::CannotOpen);
  const LineErrorText text = line->ErrorText(e::CannotOpen);
  EXPECT_NE(text.text.find("/nonexistent/ttyS9"), std::string::npos) << text.text;
  EXPECT_EQ(text.hint, "Check COM address in KIVRAN.RAW");
  EXPECT_EQ(line->Open(2, 512, 2048, 0, 0), e::NotASerialLine);
  EXPECT_EQ(line->Open(3, 512, 2048, 5, 0), e::BadInterruptLine);
  int count = 0;
  EXPECT_EQ(line->InputCount(1, count), e::NotOpen);
}

// The "stdio" and "telnet" kinds on a socket pair: the test holds the
// caller's end.
class StreamLine : public ::testing::Test {
 protected:
  void OpenAs(const char* kind) {
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds_), 0);
    env_.Set("TALVO_COM1", kind);
    line_ = MakeHostSerialLine(env_, fds_[0], fds_[0]);
    ASSERT_EQ(line_->Open(1, 512, 2048, 0, 0), e::Ok);
  }
  void TearDown() override {
    line_.reset();
    for (const int fd : fds_)
      if (fd >= 0) close(fd);
  }
  void CallerSends(std::string_view bytes) {
    ASSERT_EQ(write(fds_[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  void CallerHangsUp() {
    close(fds_[1]);
    fds_[1] = -1;
  }
  std::string CallerGets() { return Drain(fds_[1]); }

  int fds_[2] = {-1, -1};
  FakeEnvironment env_;
  std::unique_ptr<SerialLine> line_;
};

TEST_F(StreamLine, StdioIsPlainBytes) {
  OpenAs("stdio");
  EXPECT_EQ(CallerGets(), "");
  WriteAll(*line_, "\xFF\r\n"s);
  EXPECT_EQ(CallerGets(), "\xFF\r\n");
  CallerSends("\xFF\xFD\x01\r\n"s);
  EXPECT_EQ(line_->WaitForInput(1, 18), e::Ok);
  EXPECT_EQ(ReadAll(*line_), "\xFF\xFD\x01\r\n");
  LineRecord record;
  record.speed = 2000;
  EXPECT_EQ(line_->SetLineRecord(1, record), e::BadSpeed);
  record.speed = 19200;
  EXPECT_EQ(line_->SetLineRecord(1, record), e::Ok);
}

TEST_F(StreamLine, EndOfInputIsLossOfCarrierAfterWhatWasTyped) {
  OpenAs("stdio");
  CallerSends("Q");
  CallerHangsUp();
  EXPECT_EQ(line_->WaitForInput(1, 18), e::Ok);
  EXPECT_EQ(ReadAll(*line_), "Q");
  EXPECT_FALSE(Carrier(*line_));
  EXPECT_LT(Took([&] { EXPECT_EQ(line_->WaitForInput(1, 18), e::TimeOut); }), 50);
}

TEST_F(StreamLine, WritingToAClosedConnectionIsAHangUpNotASignal) {
  OpenAs("stdio");
  CallerHangsUp();
  EXPECT_EQ(line_->WriteChar(1, 'x'), e::Ok);
  EXPECT_FALSE(Carrier(*line_));
}

TEST_F(StreamLine, TelnetNegotiatesAndFiltersTheClient) {
  OpenAs("telnet");
  EXPECT_EQ(CallerGets(), "\xFF\xFB\x01\xFF\xFB\x03");
  CallerSends("\xFF\xFD\x01\xFF\xFD\x03\xFF\xFD\x18hi\r\n\xFF\xFA\x18\x00vt100\xFF\xF0\r\0"s);
  EXPECT_EQ(line_->WaitForInput(1, 18), e::Ok);
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(ReadAll(*line_), "hi\r\r");
  EXPECT_EQ(CallerGets(), "\xFF\xFC\x18");  // terminal type refused
  WriteAll(*line_, "\xFFok"s);
  EXPECT_EQ(CallerGets(), "\xFF\xFFok");
}

TEST_F(StreamLine, BlocksGoOutWholeOrNotAtAll) {
  OpenAs("telnet");
  CallerGets();
  ASSERT_EQ(line_->WriteBlock(1, "Menu\xFF: \r\n"s), e::Ok);
  EXPECT_EQ(CallerGets(), "Menu\xFF\xFF: \r\n");
  const int small = 4096;
  setsockopt(fds_[0], SOL_SOCKET, SO_SNDBUF, &small, sizeof small);
  while (line_->WriteChar(1, 'w') == e::Ok) {
  }
  int before = 0, after = 0;
  ASSERT_EQ(line_->TransmitCount(1, before), e::Ok);
  EXPECT_EQ(line_->WriteBlock(1, "does not fit"), e::TransmitQueueFull);
  ASSERT_EQ(line_->TransmitCount(1, after), e::Ok);
  EXPECT_EQ(after, before);
  CallerHangsUp();
  ASSERT_EQ(line_->FlushOutput(1), e::Ok);
  EXPECT_EQ(line_->WriteBlock(1, "to nobody"), e::Ok);
}

TEST_F(StreamLine, CloseWaitsUntilTheCallerHasTakenTheOutput) {
  OpenAs("stdio");
  ASSERT_EQ(line_->WriteBlock(1, "Sorry, this node is busy."), e::Ok);
  std::string got;
  std::thread caller([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    got = CallerGets();
  });
  EXPECT_GE(Took([&] { EXPECT_EQ(line_->Close(1), e::Ok); }), 250);
  caller.join();
  EXPECT_EQ(got, "Sorry, this node is busy.");
}

TEST_F(StreamLine, CloseWaitsOnlyAWhileForACallerWhoDoesNotRead) {
  OpenAs("stdio");
  ASSERT_EQ(line_->WriteBlock(1, "unread"), e::Ok);
  const long long took = Took([&] { EXPECT_EQ(line_->Close(1), e::Ok); });
  EXPECT_GE(took, 1500);
  EXPECT_LT(took, 5000);
}

TEST_F(StreamLine, TelnetProtocolAloneIsNoInput) {
  OpenAs("telnet");
  CallerSends("\xFF\xFD\x01"s);
  EXPECT_GE(Took([&] { EXPECT_EQ(line_->WaitForInput(1, 2), e::TimeOut); }), 100);
  EXPECT_TRUE(Carrier(*line_));
}

TEST_F(StreamLine, TransmitCountWaitsForASlowCaller) {
  OpenAs("stdio");
  const int small = 4096;
  setsockopt(fds_[0], SOL_SOCKET, SO_SNDBUF, &small, sizeof small);
  setsockopt(fds_[1], SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
  int code = e::Ok;
  std::size_t written = 0;
  while ((code = line_->WriteChar(1, 'w')) == e::Ok && written < 1000000) ++written;
  EXPECT_EQ(code, e::TransmitQueueFull);
  int count = 0;
  EXPECT_GE(Took([&] { ASSERT_EQ(line_->TransmitCount(1, count), e::Ok); }), 40);
  EXPECT_EQ(count, 2048);
  std::string got;
  while (count > 0) {
    got += CallerGets();
    ASSERT_EQ(line_->TransmitCount(1, count), e::Ok);
  }
  got += CallerGets();
  EXPECT_EQ(got, std::string(written, 'w'));
  ASSERT_EQ(line_->FlushOutput(1), e::Ok);
}

TEST_F(StreamLine, FlushOutputDropsTheQueue) {
  OpenAs("stdio");
  const int small = 4096;
  setsockopt(fds_[0], SOL_SOCKET, SO_SNDBUF, &small, sizeof small);
  while (line_->WriteChar(1, 'w') == e::Ok) {
  }
  ASSERT_EQ(line_->FlushOutput(1), e::Ok);
  int count = -1;
  EXPECT_LT(Took([&] { ASSERT_EQ(line_->TransmitCount(1, count), e::Ok); }), 20);
  EXPECT_EQ(count, 0);
}

TEST(ModemLines, StatusByteOfTheUart) {
  EXPECT_EQ(ModemStatusByte(0), 0);
  EXPECT_EQ(ModemStatusByte(TIOCM_CAR), ModemStatusCarrier);
  EXPECT_EQ(ModemStatusByte(TIOCM_CAR | TIOCM_RNG | TIOCM_DSR | TIOCM_CTS), 0xF0);
  EXPECT_EQ(ModemStatusByte(TIOCM_DSR | TIOCM_CTS | TIOCM_DTR | TIOCM_RTS), 0x30);
}

// "stdio" on two pipes, as a program in a pipeline has them.
TEST(StreamLinePipes, EndOfInputAndAGoneReaderAreHangUps) {
  int in[2], out[2];
  ASSERT_EQ(pipe2(in, O_CLOEXEC), 0);
  ASSERT_EQ(pipe2(out, O_CLOEXEC), 0);
  FakeEnvironment env{{"TALVO_COM1", "stdio"}};
  auto line = MakeHostSerialLine(env, in[0], out[1]);
  ASSERT_EQ(line->Open(1, 512, 2048, 0, 0), e::Ok);
  // The shared descriptions keep their blocking mode.
  EXPECT_EQ(fcntl(in[0], F_GETFL) & O_NONBLOCK, 0);
  EXPECT_EQ(fcntl(out[1], F_GETFL) & O_NONBLOCK, 0);
  WriteAll(*line, "prompt: ");
  EXPECT_EQ(Drain(out[0]), "prompt: ");
  ASSERT_EQ(write(in[1], "Y\r", 2), 2);
  EXPECT_EQ(line->WaitForInput(1, 18), e::Ok);
  EXPECT_EQ(ReadAll(*line), "Y\r");
  EXPECT_TRUE(Carrier(*line));
  EXPECT_GE(Took([&] { EXPECT_EQ(line->WaitForInput(1, 2), e::TimeOut); }), 100);
  close(in[1]);
  EXPECT_FALSE(Carrier(*line));
  close(out[0]);
  EXPECT_EQ(line->WriteChar(1, 'x'), e::Ok);
  EXPECT_EQ(line->Close(1), e::Ok);
  close(in[0]);
  close(out[1]);
}

TEST(StreamLinePipes, ClosedReaderOfTheOutputIsAHangUp) {
  int in[2], out[2];
  ASSERT_EQ(pipe2(in, O_CLOEXEC), 0);
  ASSERT_EQ(pipe2(out, O_CLOEXEC), 0);
  FakeEnvironment env{{"TALVO_COM1", "stdio"}};
  auto line = MakeHostSerialLine(env, in[0], out[1]);
  ASSERT_EQ(line->Open(1, 512, 2048, 0, 0), e::Ok);
  close(out[0]);
  EXPECT_EQ(line->WriteBlock(1, "nobody reads this"), e::Ok);
  EXPECT_FALSE(Carrier(*line));
  EXPECT_LT(Took([&] { EXPECT_EQ(line->WaitForInput(1, 18), e::TimeOut); }), 50);
  EXPECT_EQ(line->Close(1), e::Ok);
  for (const int fd : {in[0], in[1], out[1]}) close(fd);
}

TEST(StreamLineTerminal, StdioOnATerminalIsRawUntilClosed) {
  PseudoTerminal pty;
  ASSERT_TRUE(pty.Ready());
  const int fd = open(pty.DevicePath().c_str(), O_RDWR | O_NOCTTY);
  ASSERT_GE(fd, 0);
  FakeEnvironment env{{"TALVO_COM1", "stdio"}};
  auto line = MakeHostSerialLine(env, fd, fd);
  ASSERT_EQ(line->Open(1, 512, 2048, 0, 0), e::Ok);
  termios t{};
  ASSERT_EQ(tcgetattr(fd, &t), 0);
  EXPECT_EQ(t.c_lflag & (ECHO | ICANON), 0u);
  ASSERT_TRUE(pty.Send("a\r"));
  EXPECT_EQ(line->WaitForInput(1, 18), e::Ok);
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(ReadAll(*line), "a\r");
  EXPECT_EQ(pty.Receive(100), "");  // no echo by the terminal
  ASSERT_EQ(line->Close(1), e::Ok);
  ASSERT_EQ(tcgetattr(fd, &t), 0);
  EXPECT_NE(t.c_lflag & (ECHO | ICANON), 0u);
  close(fd);
}

}  // namespace
}  // namespace talvo
