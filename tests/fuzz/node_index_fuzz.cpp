// KIVRAN.IDX through the index check, the flow-file list and the lookups.
#include "core/node_index.h"
#include "core/outbound_files.h"
#include "tests/fuzz/fuzz_host.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace talvo;
  FakeHost& fake = fuzz::Host();
  fuzz::WriteInput("KIVRAN.IDX", data, size);
  fuzz::RunGuarded([&] {
    CheckNodeIndex(fake.host(), "KIVRAN.IDX", [](int) {});
    BuildFlowList(fake.host());
  });
  return 0;
}
