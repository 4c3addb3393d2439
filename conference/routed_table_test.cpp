#include "conference/routed_table.h"

#include <gtest/gtest.h>

#include <string>

namespace talvo::conference {
namespace {

TEST(RoutedTable, KeepsEightCharactersAndComparesExactly) {
  RoutedTable table;
  table.Add("123456789");
  table.Add("0034");
  EXPECT_TRUE(table.Contains("12345678"));
  EXPECT_FALSE(table.Contains("123456789"));
  EXPECT_TRUE(table.Contains("0034"));
  EXPECT_FALSE(table.Contains("34"));
  EXPECT_FALSE(table.Contains("0034 "));
  table.Clear();
  EXPECT_FALSE(table.Contains("0034"));
  EXPECT_EQ(table.Count(), 0u);
}

TEST(RoutedTable, TheEntryAfterTheLastOverwritesTheFirst) {
  RoutedTable table;
  for (int i = 1; i <= 1002; ++i) table.Add(std::to_string(i));
  EXPECT_EQ(table.Count(), 1000u);
  EXPECT_FALSE(table.Contains("1"));
  EXPECT_FALSE(table.Contains("2"));
  EXPECT_TRUE(table.Contains("3"));
  EXPECT_TRUE(table.Contains("1000"));
  EXPECT_TRUE(table.Contains("1001"));
  EXPECT_TRUE(table.Contains("1002"));
}

}  // namespace
}  // namespace talvo::conference
