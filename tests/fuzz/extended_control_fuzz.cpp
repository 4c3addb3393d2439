// TALVOEX.CMD and an arrived message as TALVOEX reads them, run with every
// service on node 12/345, whose index grants the sender everything. The input
// up to its first NUL byte is TALVOEX.CMD, the rest the message
// INBOUND\12400A.FLS; without a NUL byte a fixed message stands in. A
// receipt must leave the lines already in the sender's flow file.
#include "core/scramble.h"
#include "extended/program.h"
#include "tests/fuzz/fuzz_host.h"

namespace {

std::string ScrambledLines(const std::vector<std::string>& lines) {
  std::vector<std::string> scrambled;
  for (const std::string& line : lines) scrambled.push_back(talvo::ScrambleLine(line));
  return talvo::fuzz::CrLfLines(scrambled);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace talvo;
  const fuzz::SplitInput input = fuzz::SplitAt(data, size, '\0');
  fuzz::FuzzHost& fuzzHost = fuzz::NewHost();
  const std::string area(fuzz::AreaDrive);
  fuzz::WriteFile("TALVO.OVR", "");
  fuzz::WriteFile("KIVRAN.CFG", ScrambledLines({"FLASHAREA " + area, "INBOUND " + area + "INBOUND\\",
                                                "NET 12", "NODE 345", "SYSOP Anna Berg",
                                                "SYSTEM Harbour Point"}));
  fuzz::WriteFile("KIVRAN.IDX",
                  fuzz::CrLfLines({"12345.FLS,1-555-0100;2400 Harbour Point",
                                   "12400.FLS,1-555-0144;9600 Lighthouse [R] [S] [P] [A] [X] {DIR}"}));
  fuzz::WriteFile("TALVO.CUR", fuzz::CrLfLines({"Waiting for a call"}));
  fuzz::WriteFile("12400.FLO", fuzz::CrLfLines({"K:\\WAITING.ZIP"}));
  if (input.separated) {
    fuzz::WriteFile("TALVOEX.CMD", input.first);
    fuzz::WriteFile("INBOUND/12400A.FLS", input.second);
  } else {
    fuzz::WriteFile("TALVOEX.CMD", input.second);
    fuzz::WriteFile("INBOUND/12400A.FLS",
                    fuzz::SampleMessage("Tom Lind", "PROGRAMMING", "DIR *.FLS\r\nTYPE KIVRAN.IDX"));
  }
  fuzz::RunGuarded([&] { extended::Run(fuzzHost.host(), {"PRA"}); });

  if (!fuzz::AreaHolds("K:\\WAITING.ZIP")) fuzz::Fault("Lost the line of 12400.FLO");
  return 0;
}
