#pragma once
// TALVORM's unit tests on the shared node fixture: node 12/345 with its
// mailer file TALVO.OVR, KIVRAN.CFG as TALVOSET writes it and a node index,
// the program run on the virtual console and the fake serial line.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/exit.h"
#include "platform/testing/fake_serial_line.h"
#include "remote/program.h"
#include "tests/support/node_fixture.h"

namespace talvo::remote {

class RemoteTest : public test::NodeTest {
 protected:
  RemoteTest() {
    WriteFile("TALVO.OVR", "");
    WriteConfig({});
    File("KIVRAN.IDX", {"12345.FLS,1-555-0100;2400 Harbour Point (this node)",
                        "12400.FLS,1-555-0144;9600 Lighthouse Relay [R] [S]",
                        "7100.FLS,1-555-0321;19200 Valley Exchange [R] [A]"});
  }

  // The node's settings, then the extra lines.
  void WriteConfig(const std::vector<std::string>& extraLines) {
    std::vector<std::string> lines{"FLASHAREA " + area, "INBOUND " + inboundArea,
                                   "SYSTEM Harbour Point", "SYSOP Anna Berg", "NET 12",
                                   "NODE 345"};
    lines.insert(lines.end(), extraLines.begin(), extraLines.end());
    NodeTest::WriteConfig(lines);
  }

  void File(const std::string& name, const std::vector<std::string>& text) { WriteLines(name, text); }
  static std::string Lines(const std::vector<std::string>& text) { return test::CrLfLines(text); }
  std::string Read(const std::string& name) { return ReadFile(name); }

  // The caller's answers, one burst per question.
  void Caller(std::initializer_list<std::string_view> answers) {
    for (const std::string_view answer : answers) line.Type(answer);
  }
  // A remote session on port 1 at 2400 (or the arguments given); the exit code.
  int Remote(const std::vector<std::string>& args = {"2400", "1"}) { return RemoteOn(line, args); }
  int RemoteOn(FakeSerialLine& on, const std::vector<std::string>& args = {"2400", "1"}) {
    return ExitCodeOf([&] { remote::Run(host, args, on); });
  }
  // A local session, the keys pushed on the virtual console.
  int Local(const std::vector<std::string>& args = {}) {
    return ExitCodeOf([&] { remote::Run(host, args, line); });
  }

  // What the caller was sent, and what the console showed.
  const std::string& Sent() const { return line.Sent(); }
  const std::string& Shown() const { return fake.console.Transcript(); }
  static bool Holds(const std::string& text, std::string_view part) {
    return text.find(part) != std::string::npos;
  }

  FakeSerialLine line;
};

}  // namespace talvo::remote
