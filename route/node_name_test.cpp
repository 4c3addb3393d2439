#include "route/node_name.h"

#include <gtest/gtest.h>

namespace talvo::route {
namespace {

TEST(NodeName, WordRunsToTheNextBlankIncluded) {
  EXPECT_EQ(WordFrom("ROUTE 123 TO 456", 6), "123 ");
  EXPECT_EQ(WordFrom("ROUTE 123", 6), "123");
  EXPECT_EQ(WordFrom("ROUTE  123", 6), " ");
  EXPECT_EQ(WordFrom("ROUTE ", 6), "");
}

struct NameCase {
  const char* word;
  const char* name;
  bool namesNode;
};

class NodeNameTable : public ::testing::TestWithParam<NameCase> {};

TEST_P(NodeNameTable, KeepsDigitsLettersAndDots) {
  const NameCase& c = GetParam();
  EXPECT_EQ(NormaliseNodeName(c.word), c.name) << c.word;
  EXPECT_EQ(NamesNode(NormaliseNodeName(c.word)), c.namesNode) << c.word;
}

INSTANTIATE_TEST_SUITE_P(
    Words, NodeNameTable,
    ::testing::Values(NameCase{"0012-0034", "00120034.FLS", true},
                      NameCase{"123 ", "123.FLS", true}, NameCase{"12345.FLS ", "12345.FLS", true},
                      NameCase{"HUB/7", "HUB7.FLS", true}, NameCase{"---", ".FLS", false},
                      NameCase{"...", "....FLS", false}, NameCase{"", ".FLS", false},
                      NameCase{"\x81\xE1", ".FLS", false}));

TEST(NodeName, BaseEndsBeforeTheFirstFls) {
  EXPECT_EQ(NodeBase("12345.FLS"), "12345");
  EXPECT_EQ(NodeBase("12.345.FLS"), "12.345");
}

}  // namespace
}  // namespace talvo::route
