#include "core/node_index.h"

#include <gtest/gtest.h>

namespace talvo {
namespace {

TEST(NodeIndexEntryFaults, ReportsEachFailingTestInOrder) {
  const std::string sound = "12345.FLS,1-555-0100;2400 HARBOUR NODE [R] [S]";
  EXPECT_TRUE(NodeIndexEntryFaults(sound).empty());

  std::string seventy = "1.FLS,5;2400 ";
  seventy.resize(70, 'X');
  EXPECT_TRUE(NodeIndexEntryFaults(seventy).empty());
  EXPECT_EQ(NodeIndexEntryFaults(seventy + "X"),
            std::vector<std::string>{"Entry over 70 characters in length!"});

  // A comma-less entry of 68 characters: its speed near the end is still found.
  std::string noComma = "12345.FLS 1-555-0100 ";
  noComma.resize(63, 'Y');
  noComma += ";9600";
  ASSERT_EQ(noComma.size(), 68u);
  EXPECT_EQ(NodeIndexEntryFaults(noComma),
            std::vector<std::string>{"Missing comma after FLS declaration!"});

  EXPECT_EQ(NodeIndexEntryFaults("1.FLS"),
            (std::vector<std::string>{"Missing comma after FLS declaration!",
                                      "Missing semicolon after telephone number!",
                                      "No baud rate for this entry!"}));
  EXPECT_EQ(NodeIndexEntryFaults("1.FLS,555;2401"),
            std::vector<std::string>{"No baud rate for this entry!"});
}

}  // namespace
}  // namespace talvo
