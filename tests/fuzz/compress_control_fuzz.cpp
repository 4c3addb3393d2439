// TALVOPAC.CTL as TALVOPAC reads it, in an outbound directory with mail for
// two nodes and packets waiting in the inbound area. The archivers are not
// run: the command runner records their command lines, and the message files
// they would pack must still be there.
#include "compress/program.h"
#include "tests/fuzz/fuzz_host.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace talvo;
  fuzz::FuzzHost& fuzzHost = fuzz::NewHost();
  fuzz::WriteInput("TALVOPAC.CTL", data, size);
  fuzz::WriteFile("00120034.FLS", fuzz::SampleMessage("Tom Lind", "PACKED", "Mail waiting"));
  fuzz::WriteFile("00120034.HLO", fuzz::SampleMessage("Tom Lind", "PACKED", "Mail held"));
  fuzz::WriteFile("00120034.FLO",
                  fuzz::CrLfLines({"K:\\00120034.FLS", "K:\\ATTACH.ZIP", "K:\\OLD.TVP", "", "X.BAD"}));
  fuzz::WriteFile("777.FLO", fuzz::CrLfLines({"K:\\777.FLS"}));
  fuzz::WriteFile("INBOUND/12345.TVP", "packet");
  fuzz::WriteFile("INBOUND/12400.TVL", "packet");
  fuzz::WriteFile("INBOUND/12400.TVZ", "packet");
  fuzz::RunGuarded([&] { compress::Run(fuzzHost.host(), {}); });

  for (const char* mail : {"Mail waiting", "Mail held"})
    if (!fuzz::AreaHolds(mail)) fuzz::Fault(std::string("Lost: ") + mail);
  return 0;
}
