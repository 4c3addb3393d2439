#include "platform/directory_index_names.h"

#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>

namespace talvo {
namespace {

// Many names coming and going: every name kept is found in any letter case,
// every name gone is not, as the table grows, reuses its freed slots and
// moves its last entry into the place of one erased.
TEST(DirectoryIndexNamesTest, NamesComeAndGoAcrossGrowthAndReuse) {
  DirectoryIndexNames names;
  std::set<std::string> kept;
  const auto name = [](int n) { return std::to_string(100000 + n) + (n % 2 ? ".flo" : ".FLS"); };
  for (int round = 0; round < 3; ++round) {
    for (int n = 0; n < 2000; ++n) {
      bool inserted = false;
      DirectoryIndexNames::Entry& entry = names.FindOrInsert(name(n), inserted);
      EXPECT_EQ(inserted, !kept.count(name(n))) << name(n);
      kept.insert(name(n));
      EXPECT_EQ(entry.upper.size(), name(n).size());
    }
    for (int n = round; n < 2000; n += 3) {
      DirectoryIndexNames::Entry* entry = names.Find(name(n));
      ASSERT_NE(entry, nullptr) << name(n);
      names.Erase(entry);
      kept.erase(name(n));
    }
    EXPECT_EQ(names.size(), kept.size());
    for (int n = 0; n < 2000; ++n) {
      std::string upper = name(n);
      for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      const DirectoryIndexNames::Entry* entry = names.Find(name(n));
      EXPECT_EQ(entry != nullptr, kept.count(name(n)) == 1) << name(n);
      if (entry) {
        EXPECT_EQ(entry->upper, upper);
      }
    }
  }
  EXPECT_EQ(names.Find("100000.FL"), nullptr);
  EXPECT_EQ(names.Find(""), nullptr);
}

}  // namespace
}  // namespace talvo
