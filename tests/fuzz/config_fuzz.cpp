// KIVRAN.CFG through the full reader and both variants of the short reader.
#include "core/config.h"
#include "core/short_config.h"
#include "tests/fuzz/fuzz_host.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace talvo;
  Host& host = fuzz::NewHost().host();
  fuzz::WriteInput("KIVRAN.CFG", data, size);
  ConfigSettings settings;
  fuzz::RunGuarded([&] { LoadConfig(host, settings); });
  fuzz::RunGuarded([&] { LoadShortConfig(host, ShortConfigVariant::Routing); });
  fuzz::RunGuarded([&] { LoadShortConfig(host, ShortConfigVariant::Utilities); });
  return 0;
}
