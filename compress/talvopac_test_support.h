#pragma once
// A temporary outbound directory for TALVOPAC's unit tests, with an INBOUND
// directory in it; the program runs on the virtual console with a recording
// command interpreter.

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "compress/program.h"
#include "core/text.h"
#include "platform/exit.h"
#include "platform/testing/fake_host.h"
#include "tests/support/test_support.h"

namespace talvo::compress {

class TalvopacTest : public test::TempDirTest {
 protected:
  TalvopacTest() : area(AreaOf(temp_.path())) { test::MakeDirectories("INBOUND"); }

  // This directory, named the DOS way.
  static std::string AreaOf(const std::string& hostPath) {
    std::string dos = hostPath;
    for (char& c : dos)
      if (c == '/') c = '\\';
    return UpperCase(dos) + "\\";
  }

  void File(const std::string& name, const std::vector<std::string>& lines) {
    test::WriteFile(name, test::CrLfLines(lines));
  }
  std::string Read(const std::string& name) { return test::ReadFile(name); }
  static std::string Lines(const std::vector<std::string>& lines) { return test::CrLfLines(lines); }

  // TALVOPAC.CTL with INBOUND INBOUND\ and the node lines.
  void Control(const std::vector<std::string>& nodeLines) {
    std::vector<std::string> lines{"; outbound packing", "INBOUND " + area + "INBOUND"};
    lines.insert(lines.end(), nodeLines.begin(), nodeLines.end());
    File("TALVOPAC.CTL", lines);
  }

  int Run() {
    return RunProgram([&] { return compress::Run(host, {}); });
  }
  const std::string& Out() const { return fake.console.Transcript(); }
  bool Shows(const std::string& text) const { return Out().find(text) != std::string::npos; }
  const std::vector<std::string>& Commands() const { return fake.commands.commands(); }
  // The flow-file line of a packet in this directory.
  std::string PacketLine(const std::string& packet) const { return temp_.path() + "\\" + packet; }

  FakeHost fake;
  Host& host = fake.host();
  std::string area;  // "\TMP\TALVO-TEST-XXXXXX\"
};

}  // namespace talvo::compress
