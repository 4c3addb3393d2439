// TALVOLIB.CTL as TALVOLIB's L mode reads it, filing the messages of a small
// message library by its rules. Filed or not, copied or moved, every message
// is somewhere afterwards.
#include "library/library_utility.h"
#include "library/program.h"
#include "tests/fuzz/fuzz_host.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace talvo;
  fuzz::FuzzHost& fuzzHost = fuzz::NewHost();
  fuzz::WriteInput("TALVOLIB.CTL", data, size);
  fuzz::WriteFile("KIVRAN.001", fuzz::SampleMessage("Tom Lind", "WELCOME TO THE NET", "Message one"));
  fuzz::WriteFile("KIVRAN.002", fuzz::SampleMessage("Eva Holm", "MEETING", "Message two"));
  fuzz::WriteFile("KIVRAN.004", fuzz::SampleMessage("John Smith", "NEWS", "Message four\r\n[END]") +
                                    fuzz::SampleMessage("Eva Holm", "MORE NEWS", "Message five"));
  fuzz::WriteFile("KIVRAN.005", "Message without header\r\n");
  // "Trouble writing" waits for Enter.
  fuzzHost.fake.console.PushKeys("\r\r\r\r");
  fuzz::RunGuarded([&] { library::Run(fuzzHost.host(), {"L"}); });

  for (const char* message : {"Message one", "Message two", "Message four", "Message five",
                              "Message without header"})
    if (!fuzz::AreaHolds(message)) fuzz::Fault(std::string("Lost: ") + message);
  return 0;
}
