#pragma once
// A temporary Kivran area for TALVOU's unit tests: KIVRAN.CFG written as
// TALVOSET writes it, the program run on the virtual console.

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "core/scramble.h"
#include "core/text.h"
#include "platform/exit.h"
#include "platform/testing/fake_host.h"
#include "tests/support/test_support.h"
#include "utils/program.h"
#include "utils/talvou.h"

namespace talvo::utils {

class TalvouTest : public test::TempDirTest {
 protected:
  // The Kivran area is this directory, named the DOS way.
  TalvouTest() : area(AreaOf(temp_.path())) {
    WriteConfig(
        {"FLASHAREA " + area, "NET 12", "NODE 345", "SYSOP Bob Smith", "SYSTEM Harbour Node"});
  }

  static std::string AreaOf(const std::string& hostPath) {
    std::string dos = hostPath;
    for (char& c : dos)
      if (c == '/') c = '\\';
    return UpperCase(dos) + "\\";
  }

  void WriteConfig(const std::vector<std::string>& plainLines) {
    std::vector<std::string> scrambled;
    for (const std::string& line : plainLines) scrambled.push_back(ScrambleLine(line));
    test::WriteFile("KIVRAN.CFG", test::CrLfLines(scrambled));
  }
  void File(const std::string& name, const std::vector<std::string>& lines) {
    test::WriteFile(name, test::CrLfLines(lines));
  }
  std::string Read(const std::string& name) { return test::ReadFile(name); }
  static std::string Lines(const std::vector<std::string>& lines) { return test::CrLfLines(lines); }

  int Run(const std::vector<std::string>& args) {
    return RunProgram([&] { return utils::Run(host, args); });
  }
  const std::string& Out() const { return fake.console.Transcript(); }
  // What the run wrote after the banner (or everything when there was none).
  std::string AfterBanner() const {
    const std::string banner = "Version   1.40\r\n\r\n";
    const std::size_t at = Out().find(banner);
    return at == std::string::npos ? Out() : Out().substr(at + banner.size());
  }

  FakeHost fake;
  Host& host = fake.host();
  std::string area;  // "\TMP\TALVO-TEST-XXXXXX\"
};

}  // namespace talvo::utils
