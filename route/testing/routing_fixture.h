#pragma once
// TALVORTE driven through the virtual console on a temporary node, with a
// fault-injecting file system for the failure cases.

#include <string>
#include <vector>

#include "platform/exit.h"
#include "platform/testing/fake_host.h"
#include "platform/testing/faulty_file_system.h"
#include "route/mail_routing.h"
#include "route/program.h"
#include "route/testing/kivran_area.h"

namespace talvo::test {

using namespace talvo::route;

inline constexpr std::string_view RoutingBanner =
    "\r\nTALVO V.E.L.D.O. Mail Routing Utility - Version 1.40\r\n\r\n";

class RoutingTest : public KivranAreaTest {
 protected:
  void Control(const std::vector<std::string>& lines) {
    WriteFile("TALVORTE.CTL", CrLfLines(lines));
  }
  int Run() { return Run(fake_.host()); }
  int Run(Host& host) {
    return RunProgram([&host] { return route::Run(host, {}); });
  }
  // Runs on the file system that fails as the test has set it up.
  int RunFaulty() { return Run(faultyHost_); }
  void SetHour(int hour, int minute = 0) {
    LocalTime now = FakeHostStartTime();
    now.hour = hour;
    now.minute = minute;
    fake_.clock.Set(now);
  }
  const std::string& Screen() const { return fake_.console.Transcript(); }
  std::string Progress() const { return KivranAreaTest::Progress(Screen(), RoutingBanner); }

  FakeHost fake_;
  FaultyFileSystem faulty_{HostFileSystem()};
  Host faultyHost_{faulty_, fake_.console, fake_.clock, fake_.env, fake_.commands};
};

}  // namespace talvo::test
