// The free-space line of a receipt's status section.
#include "extended/receipt.h"

#include <gtest/gtest.h>

namespace talvo::extended {
namespace {

TEST(ReceiptDiskInfo, GivesTheFreeShareWithTwoDecimalsInFiveColumns) {
  struct Case {
    std::uint64_t free, total;
    const char* line;
  } cases[] = {
      {1000000, 4000000, "Disk Info : 1000000/4000000 Bytes, 25.00% Free"},
      {1, 3, "Disk Info : 1/3 Bytes, 33.33% Free"},
      {5, 100, "Disk Info : 5/100 Bytes,  5.00% Free"},
      {7, 7, "Disk Info : 7/7 Bytes, 100.00% Free"},
      {0, 0, "Disk Info : 0/0 Bytes,  0.00% Free"},
      {3000000000000, 6000000000000, "Disk Info : 3000000000000/6000000000000 Bytes, 50.00% Free"},
  };
  for (const Case& c : cases) EXPECT_EQ(DiskInfoLine({c.free, c.total}), c.line);
}

}  // namespace
}  // namespace talvo::extended
