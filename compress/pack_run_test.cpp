// The flow-file path of a packet in the start directory.
#include "compress/pack_run.h"

#include <gtest/gtest.h>

#include "platform/testing/fake_host.h"

namespace talvo::compress {
namespace {

TEST(PackRunPaths, JoinsTheStartDirectoryAndTheNameWithOneSeparator) {
  FakeHost fake;
  PackRun run(fake.host());
  run.startDirectory = "/srv/talvo/kivran";
  EXPECT_EQ(run.StartDirectoryPath("00120034.TVP"), "/srv/talvo/kivran\\00120034.TVP");
  run.startDirectory = "/";
  EXPECT_EQ(run.StartDirectoryPath("00120034.TVP"), "/00120034.TVP");
  run.startDirectory = "C:\\";
  EXPECT_EQ(run.StartDirectoryPath("00120034.TVP"), "C:\\00120034.TVP");
}

}  // namespace
}  // namespace talvo::compress
