// The flow-file path of a packet in the start directory.
#include "compress/pack_run.h"

#include <gtest/gtest.h>

#include "platform/testing/fake_host.h"

namespace talvo::compress {
namespace {

TEST(PackRunPaths, JoinsTheStartDirectoryAndTheNameWithOneSeparator) {
  FakeHost fake;
  PackRun run(fake.host());
  run.startDirectoryText = "C:\\SRV\\KIVRAN";
  EXPECT_EQ(run.StartDirectoryPath("00120034.TVP"), "C:\\SRV\\KIVRAN\\00120034.TVP");
  run.startDirectoryText = "C:\\";
  EXPECT_EQ(run.StartDirectoryPath("00120034.TVP"), "C:\\00120034.TVP");
}

}  // namespace
}  // namespace talvo::compress
