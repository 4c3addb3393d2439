#include "tests/fuzz/fuzz_host.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "platform/exit.h"

namespace talvo::fuzz {

FakeHost& Host() {
  static FakeHost* host = [] {
    char dir[] = "/tmp/talvo-fuzz-XXXXXX";
    if (!mkdtemp(dir) || chdir(dir) != 0) std::abort();
    return new FakeHost();
  }();
  // Output of earlier inputs is of no interest and must not pile up.
  host->console.ClearTranscript();
  host->commands.Clear();
  return *host;
}

void WriteInput(std::string_view name, const std::uint8_t* data, std::size_t size) {
  std::FILE* f = std::fopen(std::string(name).c_str(), "wb");
  if (!f) std::abort();
  if (size > 0 && std::fwrite(data, 1, size, f) != size) std::abort();
  std::fclose(f);
}

void RunGuarded(const std::function<void()>& body) {
  RunProgram([&body] {
    body();
    return 0;
  });
}

}  // namespace talvo::fuzz
