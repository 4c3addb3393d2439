// TALVORTE.CTL as TALVORTE runs it, on node 12/345 with mail waiting in the
// inbound area and outbound mail for a few nodes, one of them held. Whatever
// the control file says, each message is somewhere in the node afterwards.
#include "route/mail_routing.h"
#include "route/program.h"
#include "tests/fuzz/fuzz_host.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace talvo;
  fuzz::FuzzHost& fuzzHost = fuzz::NewHost();
  fuzz::WriteRoutingNode();
  fuzz::WriteInput("TALVORTE.CTL", data, size);
  const std::vector<std::string> files = {"INBOUND/123.FLS",    "INBOUND/777.FLS",
                                          "INBOUND/FOREIGN.FLS", "INBOUND/12345.FLS",
                                          "456.FLS",            "999.HLO"};
  for (const std::string& file : files)
    fuzz::WriteFile(file, fuzz::SampleMessage("Tom Lind", "ROUTED", "Mail of " + file));
  fuzz::WriteFile("456.FLO", fuzz::CrLfLines({"K:\\456.FLS", "", "K:\\ATTACH.ZIP", "K:\\456.FLS"}));
  fuzz::WriteFile("999.FLO", fuzz::CrLfLines({"K:\\999.HLO"}));
  std::vector<std::string> longFlow;
  for (int n = 0; n < 60; ++n) longFlow.push_back("K:\\FILE" + std::to_string(n % 55) + ".ZIP");
  fuzz::WriteFile("55.FLO", fuzz::CrLfLines(longFlow));

  fuzz::RunGuarded([&] { route::Run(fuzzHost.host(), {}); });

  for (const std::string& file : files)
    if (!fuzz::AreaHolds("Mail of " + file)) fuzz::Fault("Lost the mail of " + file);
  return 0;
}
