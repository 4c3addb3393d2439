#pragma once
// TALVORTE driven through the virtual console on a temporary node, with a
// fault-injecting file system for the failure cases.

#include <string>
#include <vector>

#include "route/mail_routing.h"
#include "route/program.h"
#include "tests/support/node_fixture.h"

namespace talvo::test {

using namespace talvo::route;

inline constexpr std::string_view RoutingBanner =
    "\r\nTALVO V.E.L.D.O. Mail Routing Utility - Version 1.40\r\n\r\n";

class RoutingTest : public NodeTest {
 protected:
  RoutingTest() { WriteNodeConfig(); }

  void Control(const std::vector<std::string>& lines) {
    WriteFile("TALVORTE.CTL", CrLfLines(lines));
  }
  int Run() { return Run(host); }
  int Run(Host& on) { return RunEntryOn(on, route::Run, {}); }
  // Runs on the file system that fails as the test has set it up.
  int RunFaulty() { return Run(faultyHost); }
  void SetHour(int hour, int minute = 0) {
    LocalTime now = FakeHostStartTime();
    now.hour = hour;
    now.minute = minute;
    fake.clock.Set(now);
  }
  const std::string& Screen() const { return fake.console.Transcript(); }
  std::string Progress() const { return NodeTest::Progress(Screen(), RoutingBanner); }

  FakeHost& fake_ = fake;
  FaultyFileSystem& faulty_ = faultyFs;
};

}  // namespace talvo::test
