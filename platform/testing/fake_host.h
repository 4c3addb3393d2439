#pragma once
// A host for program tests: the virtual console, the real host file system
// (tests run in a temporary directory), a fixed clock, an environment held in
// a map and a command runner that records instead of running.
//
//   FakeHost h;
//   h.console.PushLine("Y");
//   RunSomething(h.host());

#include <functional>

#include "platform/clock.h"
#include "platform/file_system.h"
#include "platform/host.h"
#include "platform/testing/fake_environment.h"
#include "platform/testing/recording_command_runner.h"
#include "platform/testing/virtual_console.h"

namespace talvo {

// The exit code with which action ends the program through EndProgram, or
// -1 when it returns normally.
int ExitCodeOf(const std::function<void()>& action);

// 5 March 1991, 09:07:44, a Tuesday: the time the suite's tests are set to.
LocalTime FakeHostStartTime();

class FakeHost {
 public:
  FakeHost() : FakeHost(FakeHostStartTime()) {}
  explicit FakeHost(const LocalTime& now)
      : clock(now), host_{HostFileSystem(), console, clock, env, commands} {}
  FakeHost(const FakeHost&) = delete;
  FakeHost& operator=(const FakeHost&) = delete;

  Host& host() { return host_; }
  // The same host with another file system (a faulty one, a node's own).
  Host HostOn(FileSystem& fs) { return Host{fs, console, clock, env, commands}; }

  VirtualConsole console;
  FixedClock clock;
  FakeEnvironment env;
  RecordingCommandRunner commands;

 private:
  Host host_;
};

}  // namespace talvo
