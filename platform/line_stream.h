#pragma once
// The bytes of a caller's line on host descriptors: reads and writes that
// never block, waits with a time-out, and a hang-up told apart from a fault.
// A device the line opened itself is non-blocking already. Standard input and
// output are shared with other processes, so their own flags stay untouched:
// a socket is used with MSG_DONTWAIT, a pipe or terminal through a private,
// non-blocking reopening of the descriptor, a regular file as it is (it never
// blocks), and anything else through poll before each call.

#include <cstddef>
#include <string>

namespace talvo {

enum class IoResult { Done, Nothing, HungUp, Fault };

class LineStream {
 public:
  // The device descriptor for both directions (not closed by the stream).
  static LineStream ForDevice(int fd);
  // Standard input and output (or, in tests, other descriptors shared in
  // the same way).
  static LineStream ForStreams(int inputFd, int outputFd);

  LineStream(LineStream&& other) noexcept;
  LineStream& operator=(LineStream&& other) noexcept;
  LineStream(const LineStream&) = delete;
  LineStream& operator=(const LineStream&) = delete;
  ~LineStream();

  // Reads up to size bytes that are there now; count gets how many. Nothing
  // when none are waiting; HungUp at the end of input or when the other
  // side is gone; Fault for another error (detail tells it).
  IoResult Read(char* buffer, std::size_t size, std::size_t& count);
  // Writes what the host takes now; count gets how many bytes.
  IoResult Write(const char* data, std::size_t size, std::size_t& count);
  // Waits up to timeoutMs (0 only looks) until input is there or the input
  // has hung up (Done), or, when wantWrite, until output can be written
  // (writable gets it; Nothing when only that came). Nothing when the time
  // ran out; Fault when the host refuses to wait (detail tells why).
  IoResult Wait(int timeoutMs, bool wantWrite, bool& writable);
  // Bytes written that the other side has not taken yet (a socket's send
  // queue, a pipe's content, a terminal's output queue); 0 when the host
  // cannot tell.
  std::size_t Untaken() const;

  int InputDescriptor() const { return in_.fd; }
  const std::string& Detail() const { return detail_; }

 private:
  enum class Mode { NonBlocking, Socket, File, PollFirst };
  struct End {
    int fd = -1;
    bool owned = false;  // opened by the stream, closed with it
    Mode mode = Mode::PollFirst;
  };
  LineStream() = default;
  static End Prepare(int fd, int openFlags);
  static bool Ready(const End& end, short events);

  End in_;
  End out_;
  std::string detail_;
};

}  // namespace talvo
