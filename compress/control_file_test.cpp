// Node lines of TALVOPAC.CTL.
#include "compress/control_file.h"

#include <gtest/gtest.h>

namespace talvo::compress {
namespace {

TEST(TalvopacNodeLine, TakesTheNameBeforeTheFirstBlankAndTheLetterAfterIt) {
  const auto node = ParseNodeLine("00120034 p  anything after");
  ASSERT_TRUE(node);
  EXPECT_EQ(node->NodeName, "00120034");
  EXPECT_EQ(node->Letter, 'P');
  EXPECT_EQ(ParseNodeLine("abcdefghijklmnopqrst L")->NodeName, "ABCDEFGHIJKLMNO");
  EXPECT_EQ(ParseNodeLine("00120034 ")->Letter, ' ');
  for (const char* skipped : {"", "; 00120034 P", "! 00120034 P", "00120034"})
    EXPECT_FALSE(ParseNodeLine(skipped)) << skipped;
}

}  // namespace
}  // namespace talvo::compress
