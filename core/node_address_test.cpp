#include "core/node_address.h"

#include <gtest/gtest.h>

namespace talvo {
namespace {

TEST(NodeAddressTest, TypedAddressesAreSplitAtTheSlash) {
  struct Case {
    const char* text;
    AddressProblem problem;
    const char* net;
    const char* node;
  };
  const Case cases[] = {
      {"12/345", AddressProblem::None, "12", "345"},
      {"1234/5678", AddressProblem::None, "1234", "5678"},
      {"12345", AddressProblem::MissingSlash, "", ""},
      {"", AddressProblem::MissingSlash, "", ""},
      {"/345", AddressProblem::EmptyPart, "", "345"},
      {"12/", AddressProblem::EmptyPart, "12", ""},
      {"12345/1", AddressProblem::PartTooLong, "12345", "1"},
      {"1/12345", AddressProblem::PartTooLong, "1", "12345"},
  };
  for (const Case& c : cases) {
    const ParsedAddress parsed = ParseNodeAddress(c.text);
    EXPECT_EQ(parsed.Problem, c.problem) << c.text;
    EXPECT_EQ(parsed.Address.Net, c.net) << c.text;
    EXPECT_EQ(parsed.Address.Node, c.node) << c.text;
  }
}

TEST(NodeAddressTest, BaseNamesJoinNetAndNode) {
  EXPECT_EQ(OutboundBaseName(NodeAddress{"12", "345"}), "12345");
  EXPECT_EQ(OutboundBaseName(NodeAddress{"1", "23"}), OutboundBaseName(NodeAddress{"12", "3"}));
  EXPECT_EQ(AddressText(NodeAddress{"1", "5"}), "1/5");
}

TEST(NodeAddressTest, CommandLineAddressesKeepOnlyLettersAndDigits) {
  EXPECT_EQ(OutboundBaseName("12/345"), "12345");
  EXPECT_EQ(OutboundBaseName("12.345"), "12345");
  EXPECT_EQ(OutboundBaseName("Harbour-1"), "Harbour1");
  EXPECT_EQ(OutboundBaseName("./-:"), "");
  EXPECT_EQ(OutboundBaseName("1234/56789"), "123456789");
  EXPECT_FALSE(IsValidBaseName(""));
  EXPECT_FALSE(IsValidBaseName("123456789"));
  EXPECT_TRUE(IsValidBaseName("12345678"));
}

}  // namespace
}  // namespace talvo
