#pragma once
// The serial line of the tests: a caller who types scripted bursts, a record
// of everything sent, a carrier the test drops, and faults put into single
// operations. It checks the same arguments as the host line (port, queues,
// interrupt line, address, speed, 8N1 settings) with the same codes and texts.
//
//   FakeSerialLine line;
//   line.Type("E");            // answers the first question
//   line.Type("Bob Smith\r");  // answers the second
//   RunSession(host, line);    // after the last burst the caller hangs up
//   EXPECT_NE(line.Sent().find("Welcome"), std::string::npos);
//
// How the caller types: each Type() is one burst. A burst arrives in the
// receive queue only when the program looks for input (InputCount,
// WaitForInput, ReadChar) and finds the queue empty, so a FlushInput before a
// question never throws a burst away. A burst larger than the free room of
// the receive queue arrives piece by piece as the queue empties. TypeAhead()
// puts bytes into the receive queue at once: they have arrived already, and
// the next FlushInput drops them.
//
// When the bursts are used up and the program looks for input with an empty
// queue, the caller hangs up (carrier lost), unless KeepCarrierWhenIdle() was
// called: then WaitForInput returns TimeOut, InputCount 0, ReadChar
// QueueEmpty, and the idle hook is called with the ticks that would have
// been waited (tests move their clock there). Nothing here ever sleeps.
//
// After a hang-up the line behaves as the host line does: parameter 16 reads
// 0, reads report QueueEmpty (bytes already in the queue can still be read),
// writes are dropped with code 0 (and not recorded), WaitForInput returns
// TimeOut.
//
// Transmit queue: written characters (WriteChar and WriteBlock) are
// recorded at once, and WriteBlock calls are counted as such; TransmitCount
// reports characters still "on their way" when SetTransmitBacklog() asked
// for it, each TransmitCount call then counting down by the drain step.

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/serial_line.h"

namespace talvo {

enum class LineOperation {
  Open,
  Close,
  GetLineRecord,
  SetLineRecord,
  GetParameter,
  SetParameter,
  InputCount,
  TransmitCount,
  ReadChar,
  WriteChar,
  WriteBlock,
  WaitForInput,
  FlushInput,
  FlushOutput,
};

class FakeSerialLine : public SerialLine {
 public:
  FakeSerialLine() = default;
  FakeSerialLine(const FakeSerialLine&) = delete;
  FakeSerialLine& operator=(const FakeSerialLine&) = delete;

  // SerialLine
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
  LineErrorText ErrorText(int code) override { return StandardErrorText(code); }

  // The caller's side.
  void Type(std::string_view bytes, int status = 0);  // one burst; status for each byte
  void TypeAhead(std::string_view bytes);              // into the receive queue now
  void KeepCarrierWhenIdle() { hangUpWhenIdle_ = false; }
  void HangUp() { carrier_ = false; }
  // The carrier drops once n more characters have been sent (the character
  // that makes n is still recorded).
  void HangUpAfterSending(std::size_t n) { hangUpAfterSent_ = sent_.size() + n; }
  // Called when the program waits for input and none comes (KeepCarrierWhenIdle),
  // with the ticks asked for (0 for InputCount and ReadChar).
  void OnIdle(std::function<void(int ticks)> hook) { idleHook_ = std::move(hook); }
  // Called when the program looks for input, the queue is empty and no burst
  // is left; the hook may Type() the next answer from what it has seen.
  void OnInputWanted(std::function<void()> hook) { inputHook_ = std::move(hook); }
  void SetTransmitBacklog(int characters, int drainPerCount) {
    backlog_ = characters;
    drainStep_ = drainPerCount;
  }

  // Faults: the next `times` calls of the operation (every call with -1)
  // return code and do nothing else.
  void Fail(LineOperation operation, int code, int times = 1);

  // What the test looks at.
  const std::string& Sent() const { return sent_; }
  void ClearSent() { sent_.clear(); }
  bool Carrier() const { return carrier_; }
  bool IsOpen() const { return open_; }
  int OpenPort() const { return port_; }
  int OpenCount() const { return opens_; }
  int CloseCount() const { return closes_; }
  int ReceiveQueueSize() const { return receiveSize_; }
  int TransmitQueueSize() const { return transmitSize_; }
  const LineRecord& Record() const { return record_; }
  int KeepLineAtClose() const { return keepLine_; }
  int InputFlushes() const { return inputFlushes_; }
  int OutputFlushes() const { return outputFlushes_; }
  int Calls(LineOperation operation) const;
  // Bytes of bursts not yet arrived, and of the receive queue.
  std::size_t BytesNotArrived() const;
  std::size_t BytesQueued() const { return queue_.size(); }

 private:
  struct Byte {
    unsigned char value;
    int status;
  };
  // Counts the call; returns the injected code for it, or -1.
  int Injected(LineOperation operation);
  int CheckPort(int port) const;
  // Moves burst bytes into an empty queue, or hangs up at the end of the script.
  void LookForInput(int ticks);
  void CheckHangUpAfterSent();

  bool open_ = false;
  int port_ = 0;
  int opens_ = 0;
  int closes_ = 0;
  int receiveSize_ = 0;
  int transmitSize_ = 0;
  LineRecord record_;
  int keepLine_ = 0;
  bool carrier_ = true;
  bool hangUpWhenIdle_ = true;
  std::size_t hangUpAfterSent_ = static_cast<std::size_t>(-1);
  std::deque<std::deque<Byte>> bursts_;
  std::deque<Byte> queue_;
  std::string sent_;
  int backlog_ = 0;
  int drainStep_ = 0;
  int inputFlushes_ = 0;
  int outputFlushes_ = 0;
  std::function<void(int)> idleHook_;
  std::function<void()> inputHook_;
  std::map<LineOperation, std::pair<int, int>> faults_;  // code, times left
  std::map<LineOperation, int> calls_;
};

}  // namespace talvo
