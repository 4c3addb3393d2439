#include "modem/modem_table.h"

#include <gtest/gtest.h>

#include "core/text.h"

namespace talvo::modem {
namespace {

TEST(ModemTableTest, BlankTableHoldsBlankNamesAndEmptyStrings) {
  ModemTable table;
  FillModemTable(table);
  BlankModemTable(table);
  for (const ModemEntry& e : table) {
    EXPECT_EQ(e.ModemName, std::string(15, ' '));
    EXPECT_EQ(e.InitString, "");
  }
}

TEST(ModemTableTest, EntriesKeepTheirNumbersNamesAndStrings) {
  ModemTable table;
  FillModemTable(table);
  struct Entry {
    int number;
    const char* name;
    const char* init;
  };
  const Entry expected[] = {
      {1, "Anchor 2400E   ", "E0Q0V1X4F1&C1S7=30S0=0"},
      {2, "Anchor 96E4    ", R"(E0Q0V1X4&C1\N3\V0%C0&U1\Q3S7=30S0=0)"},
      {5, "AT&T 4000      ", "E0Q0V1X4F1&C1S7=30S0=0"},
      {13, "Hayes 1200 baud", "E0Q0V1X1C1D2S7=30S0=0"},
      {27, "Multitech 224ES", "E0Q0V1X4&C1&E1&E4&E15$BA0S7=30S0=0"},
      {31, "Prometheus MNP ", R"(E0Q0V1X4&C1\J0\N3\V0\Q3\%C1S7=30S0=0)"},
      {41, "Zoom 2400      ", "E0V1Q0X4&C1S7=30S0=0"},
      {42, "               ", ""},
      {45, "               ", ""},
      {46, "Hayes Type 1200", "E0Q0V1X1C1D2S7=30S0=0"},
      {47, "Hayes Type 2400", "E0Q0V1X4&C1S7=30S0=0"},
      {48, "Hayes Type 9600", "E0Q0V1X4W0&C1&K3&Q0S7=30S0=0"},
      {49, "               ", ""},
      {50, "TALVO Default  ", ""},
  };
  for (const Entry& e : expected) {
    EXPECT_EQ(table[e.number - 1].ModemName, e.name) << e.number;
    EXPECT_EQ(table[e.number - 1].InitString, e.init) << e.number;
  }
  for (int number = 1; number <= ModemCount; ++number) {
    const ModemEntry& e = table[number - 1];
    EXPECT_EQ(e.ModemName.size(), 15u) << number;
    const bool blank = (number >= 42 && number <= 45) || number == 49;
    EXPECT_EQ(IsBlankName(e.ModemName), blank) << number;
    // Every real model has a string; the strings fit the MODEMINIT setting.
    EXPECT_EQ(e.InitString.empty(), blank || number == 50) << number;
    EXPECT_LE(e.InitString.size(), 40u) << number;
  }
}

}  // namespace
}  // namespace talvo::modem
