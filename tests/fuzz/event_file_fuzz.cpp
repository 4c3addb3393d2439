// TALVO.EVT as the core start-up loads it.
#include "core/core_start.h"
#include "tests/fuzz/fuzz_host.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace talvo;
  Host& host = fuzz::NewHost().host();
  fuzz::WriteInput("TALVO.EVT", data, size);
  CoreState state;
  fuzz::RunGuarded([&] { LoadEvents(host, state); });
  return 0;
}
