#pragma once
// A node for TALVOU's unit tests: KIVRAN.CFG written as TALVOSET writes it,
// the program run on the virtual console.

#include <string>
#include <vector>

#include "tests/support/node_fixture.h"
#include "utils/program.h"

namespace talvo::utils {

class TalvouTest : public test::NodeTest {
 protected:
  TalvouTest() {
    WriteConfig(
        {"FLASHAREA " + area, "NET 12", "NODE 345", "SYSOP Bob Smith", "SYSTEM Harbour Node"});
  }

  void File(const std::string& name, const std::vector<std::string>& lines) {
    WriteLines(name, lines);
  }
  std::string Read(const std::string& name) { return ReadFile(name); }
  static std::string Lines(const std::vector<std::string>& lines) { return test::CrLfLines(lines); }

  int Run(const std::vector<std::string>& args) { return RunEntry(utils::Run, args); }
  const std::string& Out() const { return fake.console.Transcript(); }
  // What the run wrote after the banner (or everything when there was none).
  std::string AfterBanner() const {
    const std::string banner = "Version   1.40\r\n\r\n";
    const std::size_t at = Out().find(banner);
    return at == std::string::npos ? Out() : Out().substr(at + banner.size());
  }
};

}  // namespace talvo::utils
