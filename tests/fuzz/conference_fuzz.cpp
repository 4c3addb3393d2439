// TALVOCON.CTL and a conference message as TALVOCON reads them. The input
// up to its first NUL byte is the control file, the rest the conference
// message INBOUND\TECH.FLS; without a NUL byte a fixed message stands in.
// The mail already waiting for member 0034 must survive the copies.
#include "conference/conference_utility.h"
#include "conference/program.h"
#include "tests/fuzz/fuzz_host.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace talvo;
  const fuzz::SplitInput input = fuzz::SplitAt(data, size, '\0');
  fuzz::FuzzHost& fuzzHost = fuzz::NewHost();
  fuzz::WriteRoutingNode();
  if (!input.separated) {
    fuzz::WriteFile("TALVOCON.CTL", input.second);
    fuzz::WriteFile("INBOUND/TECH.FLS",
                    fuzz::SampleMessage("Tom Lind", "TECH", "Conference mail\r\n[CON]777") +
                        "[con]12345\r\n");
  } else {
    fuzz::WriteFile("TALVOCON.CTL", input.first);
    fuzz::WriteFile("INBOUND/TECH.FLS", input.second);
  }
  fuzz::WriteFile("0034.FLS", fuzz::SampleMessage("Eva Holm", "WAITING", "Older mail"));

  fuzz::RunGuarded([&] { conference::Run(fuzzHost.host(), {}); });

  if (!fuzz::AreaHolds("Older mail")) fuzz::Fault("Lost the mail waiting in 0034.FLS");
  if (!input.separated && !fuzz::AreaHolds("Conference mail"))
    fuzz::Fault("Lost the conference message");
  return 0;
}
