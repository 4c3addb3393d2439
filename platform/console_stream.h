#pragma once
// What the terminal and the plain console share: keys from an input
// descriptor, output collected and written to an output descriptor in one
// call per Flush, the cursor kept by the console itself.

#include <string>

#include "platform/console.h"
#include "platform/console_screen.h"
#include "platform/keyboard_input.h"

namespace talvo {

class StreamConsole : public Console {
 public:
  StreamConsole(int inputFd, int outputFd);
  ~StreamConsole() override;

  int WhereX() const override { return cursor_.column(); }
  int WhereY() const override { return cursor_.row(); }
  bool KeyPressed() override;
  bool WaitForKey(int milliseconds) override;
  int ReadKey() override;
  std::string ReadLine(std::size_t maxLength) override;
  void DiscardWaitingKeys() override;
  void StopTone() override {}
  void Delay(int milliseconds) override;
  void Flush() override;

  // Gives the terminal back in normal mode (everything written shown, echo
  // on, its own colours and cursor), for a child program or at the end; and
  // takes it again after a child.
  virtual void ReleaseTerminal();
  virtual void ResumeTerminal();
  // At the program's end, before ReleaseTerminal: the terminal console ends
  // an open line, so that the shell's prompt starts a fresh one.
  virtual void FinishOutput() {}

 protected:
  std::string& Output() { return output_; }
  // Output is written once this much has gathered, Flush or not.
  static constexpr std::size_t kFlushThreshold = 64 * 1024;
  void FlushWhenLarge() {
    if (output_.size() >= kFlushThreshold) FlushPages();
  }

  ScreenCursor cursor_;
  KeyboardInput input_;

 private:
  // Writes what has gathered; where much has (a listing going by), only up to
  // a 4 KB boundary of all this console has written: a file then takes whole
  // pages, which costs the host far less, and the few bytes after the
  // boundary go with the next write.
  void FlushPages();
  void WriteOut(std::size_t count);

  int outputFd_;
  std::string output_;
  unsigned long long written_ = 0;  // bytes written so far
};

}  // namespace talvo
