#pragma once
// Keys from a file descriptor. A terminal is put into raw input, and its
// escape sequences are decoded (a lone Esc is told apart by a short wait);
// Ctrl-C is the break key and ends the program with exit code 1. Other input
// (a file, a pipe) gives its bytes as the keys, a line end as Enter. End of
// input while a key is wanted ends the program with exit code 1.

#include "platform/key_decoder.h"

namespace talvo {

class KeyboardInput {
 public:
  explicit KeyboardInput(int fd);
  ~KeyboardInput();
  KeyboardInput(const KeyboardInput&) = delete;
  KeyboardInput& operator=(const KeyboardInput&) = delete;

  bool IsTerminal() const { return terminal_; }
  // True when a key is waiting, or when the input has ended (so that the
  // read that follows ends the program rather than a poll loop running on).
  bool KeyPressed();
  // Waits up to timeoutMs for a key; false when none came in time or the
  // input has ended.
  bool WaitForKey(int timeoutMs);
  int ReadKey();
  // Throws away what a terminal user has typed ahead; nothing for other input.
  void DiscardTypedAhead();

  // Normal input while a child program has the terminal, raw again after.
  void Suspend();
  void Resume();

 private:
  // Waits up to timeoutMs (-1 for ever) for input and feeds what came to the
  // decoder; false when nothing came in time.
  bool ReadSome(int timeoutMs);
  void CheckBreak();

  int fd_;
  bool terminal_;
  bool ended_ = false;
  KeyDecoder decoder_;
};

}  // namespace talvo
