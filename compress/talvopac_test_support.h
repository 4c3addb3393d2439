#pragma once
// A node for TALVOPAC's unit tests, with an INBOUND directory in the Kivran
// area; the program runs on the virtual console with a recording command
// interpreter.

#include <string>
#include <vector>

#include "compress/program.h"
#include "tests/support/node_fixture.h"

namespace talvo::compress {

class TalvopacTest : public test::NodeTest {
 protected:
  TalvopacTest() { MakeDirectories("INBOUND"); }

  void File(const std::string& name, const std::vector<std::string>& lines) {
    WriteLines(name, lines);
  }
  std::string Read(const std::string& name) { return ReadFile(name); }
  static std::string Lines(const std::vector<std::string>& lines) { return test::CrLfLines(lines); }

  // TALVOPAC.CTL with INBOUND INBOUND\ and the node lines.
  void Control(const std::vector<std::string>& nodeLines) {
    std::vector<std::string> lines{"; outbound packing", "INBOUND " + area + "INBOUND"};
    lines.insert(lines.end(), nodeLines.begin(), nodeLines.end());
    File("TALVOPAC.CTL", lines);
  }

  int Run() { return RunEntry(compress::Run, {}); }
  const std::string& Out() const { return fake.console.Transcript(); }
  bool Shows(const std::string& text) const { return Out().find(text) != std::string::npos; }
  const std::vector<std::string>& Commands() const { return fake.commands.commands(); }
  // The flow-file line of a packet in the Kivran area: the DOS path of the
  // directory TALVOPAC started in.
  std::string PacketLine(const std::string& packet) const { return area + packet; }
};

}  // namespace talvo::compress
