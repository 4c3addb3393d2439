// A library file as TALVOLIB's browser (M mode) and retrieval (R mode) read
// it. The input's first line holds the keys typed in the browser, the rest is
// the library file NEWS.LIB. The message already in slot 2 must stay.
#include "library/browser.h"
#include "library/retrieval.h"
#include "tests/fuzz/fuzz_host.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace talvo;
  using namespace talvo::library;
  const fuzz::SplitInput input = fuzz::SplitAt(data, size, '\n');
  fuzz::FuzzHost& fuzzHost = fuzz::NewHost();
  fuzz::WriteFile("NEWS.LIB", input.second);
  fuzz::WriteFile("KIVRAN.002", fuzz::SampleMessage("Eva Holm", "MEETING", "Message in slot 2"));
  fuzzHost.fake.console.PushKeys(input.first);
  fuzz::RunGuarded([&] { BrowseLibrary(fuzzHost.host(), "NEWS"); });
  fuzz::RunGuarded([&] { RetrieveLibrary(fuzzHost.host(), "NEWS"); });

  if (!fuzz::AreaHolds("Message in slot 2")) fuzz::Fault("Lost the message in slot 2");
  return 0;
}
