#pragma once
// A temporary Kivran area for TALVOEX's unit tests: the mailer's TALVO.OVR,
// KIVRAN.CFG as TALVOSET writes it, an INBOUND directory beside the area's
// files, the program run on the virtual console with a recording command
// interpreter.

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "core/scramble.h"
#include "core/text.h"
#include "extended/program.h"
#include "platform/exit.h"
#include "platform/testing/fake_host.h"
#include "tests/support/test_support.h"

namespace talvo::extended {

class TalvoexTest : public test::TempDirTest {
 protected:
  TalvoexTest() : area(AreaOf(temp_.path())) {
    test::WriteFile("TALVO.OVR", "");
    test::MakeDirectories("INBOUND");
    WriteConfig({});
  }

  // The Kivran area is this directory, named the DOS way.
  static std::string AreaOf(const std::string& hostPath) {
    std::string dos = hostPath;
    for (char& c : dos)
      if (c == '/') c = '\\';
    return UpperCase(dos) + "\\";
  }

  // The area settings, SYSOP, NET and NODE, then the extra lines.
  void WriteConfig(const std::vector<std::string>& extraLines) {
    std::vector<std::string> lines{"FLASHAREA " + area, "INBOUND " + area + "INBOUND\\",
                                   "NET 12", "NODE 345", "SYSOP Bob Smith"};
    lines.insert(lines.end(), extraLines.begin(), extraLines.end());
    std::vector<std::string> scrambled;
    for (const std::string& line : lines) scrambled.push_back(ScrambleLine(line));
    test::WriteFile("KIVRAN.CFG", test::CrLfLines(scrambled));
  }

  void File(const std::string& name, const std::vector<std::string>& lines) {
    test::WriteFile(name, test::CrLfLines(lines));
  }
  std::string Read(const std::string& name) { return test::ReadFile(name); }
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

  int Run(const std::vector<std::string>& args) {
    return RunProgram([&] { return extended::Run(host, args); });
  }
  const std::string& Out() const { return fake.console.Transcript(); }
  bool Shows(const std::string& text) const { return Out().find(text) != std::string::npos; }
  std::size_t Count(const std::string& text) const {
    std::size_t n = 0;
    for (std::size_t at = Out().find(text); at != std::string::npos; at = Out().find(text, at + 1))
      ++n;
    return n;
  }
  const std::vector<std::string>& Commands() const { return fake.commands.commands(); }

  FakeHost fake;
  Host& host = fake.host();
  std::string area;  // "\TMP\TALVO-TEST-XXXXXX\"
};

}  // namespace talvo::extended
