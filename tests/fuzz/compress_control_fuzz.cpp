// TALVOPAC.CTL as TALVOPAC reads it, in an outbound directory with mail for
// two nodes and packets waiting in the inbound area. The archivers are not
// run: the command runner records their command lines.
#include "compress/talvopac.h"
#include "tests/fuzz/fuzz_host.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace talvo;
  fuzz::FuzzHost& fuzzHost = fuzz::NewHost();
  fuzz::WriteInput("TALVOPAC.CTL", data, size);
  const std::string message = fuzz::SampleMessage("Tom Lind", "PACKED", "Mail.");
  fuzz::WriteFile("00120034.FLS", message);
  fuzz::WriteFile("00120034.HLO", message);
  fuzz::WriteFile("00120034.FLO",
                  fuzz::CrLfLines({"K:\\00120034.FLS", "K:\\ATTACH.ZIP", "K:\\OLD.TVP", "", "X.BAD"}));
  fuzz::WriteFile("777.FLO", fuzz::CrLfLines({"K:\\777.FLS"}));
  fuzz::WriteFile("INBOUND/12345.TVP", "packet");
  fuzz::WriteFile("INBOUND/12400.TVL", "packet");
  fuzz::WriteFile("INBOUND/12400.TVZ", "packet");
  fuzz::RunGuarded([&] { RunTalvopac(fuzzHost.host()); });
  return 0;
}
