#pragma once
// A named pipe in a test's directory that no program of the node wrote: a
// program that opens it for reading would wait for a writer for ever. While
// it lives, a writer comes by now and then and goes at once, so that a
// program that did open it reads an empty file and the test ends either way.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace talvo::test {

class IdlePipe {
 public:
  explicit IdlePipe(std::string path) : path_(std::move(path)) {
    made_ = ::mkfifo(path_.c_str(), 0644) == 0;
    writer_ = std::thread([this] {
      while (!done_) {
        // Succeeds only while a reader has the pipe open.
        const int fd = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0) ::close(fd);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      }
    });
  }
  IdlePipe(const IdlePipe&) = delete;
  IdlePipe& operator=(const IdlePipe&) = delete;
  ~IdlePipe() {
    done_ = true;
    writer_.join();
  }

  bool Made() const { return made_; }

 private:
  std::string path_;
  bool made_ = false;
  std::atomic<bool> done_{false};
  std::thread writer_;
};

}  // namespace talvo::test
