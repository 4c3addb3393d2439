// KIVRAN.IDX through the index check, the flow-file list and the lookups.
#include "core/node_index.h"
#include "core/outbound_files.h"
#include "tests/fuzz/fuzz_host.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace talvo;
  Host& host = fuzz::NewHost().host();
  fuzz::WriteInput("KIVRAN.IDX", data, size);
  fuzz::RunGuarded([&] {
    CheckNodeIndex(host, "KIVRAN.IDX", [](int) {});
    BuildFlowList(host);
    FindEntryByFileName(host, "12345");
    FindEntryByKey(host, "12345.FLS");
    SearchNodeIndex(host, "[r]", [](const std::string& line) {
      ParseNodeIndexEntry(line);
      return true;
    });
  });
  return 0;
}
