#pragma once
// A node for TALVOEX's unit tests: the mailer's TALVO.OVR, KIVRAN.CFG as
// TALVOSET writes it, an INBOUND directory beside the area's files, the
// program run on the virtual console with a recording command interpreter.

#include <string>
#include <vector>

#include "extended/program.h"
#include "tests/support/node_fixture.h"

namespace talvo::extended {

class TalvoexTest : public test::NodeTest {
 protected:
  TalvoexTest() {
    WriteFile("TALVO.OVR", "");
    MakeDirectories("INBOUND");
    WriteConfig({});
  }

  // The area settings, SYSOP, NET and NODE, then the extra lines.
  void WriteConfig(const std::vector<std::string>& extraLines) {
    std::vector<std::string> lines{"FLASHAREA " + area, "INBOUND " + area + "INBOUND\\",
                                   "NET 12", "NODE 345", "SYSOP Bob Smith"};
    lines.insert(lines.end(), extraLines.begin(), extraLines.end());
    NodeTest::WriteConfig(lines);
  }

  void File(const std::string& name, const std::vector<std::string>& lines) {
    WriteLines(name, lines);
  }
  std::string Read(const std::string& name) { return ReadFile(name); }
  static std::string Lines(const std::vector<std::string>& lines) { return test::CrLfLines(lines); }

  // An arrived message in the inbound area with the four trailer lines.
  void Inbound(const std::string& name, const std::string& back,
               const std::vector<std::string>& bodyLines = {"Hello there."}) {
    std::vector<std::string> lines{"", "FLASH MESSAGE FOR --> BOB SMITH"};
    lines.insert(lines.end(), bodyLines.begin(), bodyLines.end());
    lines.insert(lines.end(), {"--* From: ANN LEE", "--* Date: Mar 04, 1991 at 18:30",
                               "--* Subj: TIDES", "--* Back: " + back});
    File("INBOUND/" + name, lines);
  }

  int Run(const std::vector<std::string>& args) { return RunEntry(extended::Run, args); }
  const std::string& Out() const { return fake.console.Transcript(); }
  bool Shows(const std::string& text) const { return Out().find(text) != std::string::npos; }
  std::size_t Count(const std::string& text) const {
    std::size_t n = 0;
    for (std::size_t at = Out().find(text); at != std::string::npos; at = Out().find(text, at + 1))
      ++n;
    return n;
  }
  const std::vector<std::string>& Commands() const { return fake.commands.commands(); }
};

}  // namespace talvo::extended
