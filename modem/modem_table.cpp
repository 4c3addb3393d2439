#include "modem/modem_table.h"

#include "core/text.h"

namespace talvo::modem {

void BlankModemTable(ModemTable& table) { table.fill(ModemEntry{}); }

bool IsBlankName(const std::string& name) { return TrimRight(name).empty(); }

static void SetEntry(ModemTable& table, int number, const char* name, const char* init) {
  table[number - 1].ModemName = PadRight(name, ModemNameLength);
  table[number - 1].InitString = Cut(init, InitStringLength);
}

void FillModemTable(ModemTable& table) {
  BlankModemTable(table);
  SetEntry(table, 1, "Anchor 2400E", R"(E0Q0V1X4F1&C1S7=30S0=0)");
  SetEntry(table, 2, "Anchor 96E4", R"(E0Q0V1X4&C1\N3\V0%C0&U1\Q3S7=30S0=0)");
  SetEntry(table, 3, "ATI 2400/ETC NC", R"(E0Q0V1X4F1&C1&K3&Q5&U0&B1S7=30S0=0)");
  SetEntry(table, 4, "ATI 9600/ETC NC", R"(E0V1Q0X4&C1W0&K3&Q6&U0&B1S7=30S0=0)");
  SetEntry(table, 5, "AT&T 4000", R"(E0Q0V1X4F1&C1S7=30S0=0)");
  SetEntry(table, 6, "AT&T 4024", R"(E0Q0V1X1&C1S7=30S0=0)");
  SetEntry(table, 7, "Avatex 2400II", R"(E0Q0V1X4&C1S7=30S0=0)");
  SetEntry(table, 8, "CTS 2424A DH+", R"(E0V1Q0X4&C1S7=30S0=0)");
  SetEntry(table, 9, "Everex 24E MNP", R"(E0Q0V1X4&C1\N3\Q3\J0%C1S7=30S0=0)");
  SetEntry(table, 10, "Everex II-24", R"(E0Q0V1X4&C1S7=30S0=0)");
  SetEntry(table, 11, "EverFax 2496E", R"(E0Q0V1X4&C1\J0\N3\V0%C1\Q3S7=30S0=0)");
  SetEntry(table, 12, "Galaxy Pioneer", R"(E0Q0V1X4&C1%C1&K3\N3&Q5W0S7=30S0=0)");
  SetEntry(table, 13, "Hayes 1200 baud", R"(E0Q0V1X1C1D2S7=30S0=0)");
  SetEntry(table, 14, "Hayes 2400 baud", R"(E0Q0V1X4&C1S7=30S0=0)");
  SetEntry(table, 15, "SmartModem 1200", R"(E0Q0C1V1X1S7=30S0=0)");
  SetEntry(table, 16, "SmartModem 2400", R"(E0Q0V1X4&C1S7=30S0=0)");
  SetEntry(table, 17, "Hayes V 9600 Lo", R"(E0Q0V1X4W0&C1&K3&Q0S7=30S0=0)");
  SetEntry(table, 18, "Hayes V 9600 Hi", R"(E0Q0V1X4W0&C1&K3&Q5S7=30S0=0)");
  SetEntry(table, 19, "Intel 9600 EX", R"(E0V1Q0X4&C1\N3\J0\Q3\V0%C0S7=30S0=0)");
  SetEntry(table, 20, "Intel SatisFax", R"(E0V1Q0X4&C1\J0\N3\V0%C0\Q3S7=30S0=0)");
  SetEntry(table, 21, "Leading Edge L", R"(E0Q0V1X1S7=30S0=0)");
  SetEntry(table, 22, "Lightspeed 2400", R"(E0V1Q0X4&C1\N3\J0\Q3\V0%C0S7=30S0=0)");
  SetEntry(table, 23, "Mignet PM 1200", R"(E0Q0V1X1S7=30S0=0)");
  SetEntry(table, 24, "Multitech MuMod", R"(E0Q0V1X1F1S7=30S0=0)");
  SetEntry(table, 25, "Multitech 224", R"(E0Q0V1X4&C1S7=30S0=0)");
  SetEntry(table, 26, "Multitech 224E", R"(E0Q0V1X4&C1S7=30S0=0)");
  SetEntry(table, 27, "Multitech 224ES", R"(E0Q0V1X4&C1&E1&E4&E15$BA0S7=30S0=0)");
  SetEntry(table, 28, "Practical PM24", R"(E0Q0V1X4&C1S7=30S0=0)");
  SetEntry(table, 29, "Practical MNP24", R"(E0Q0V1X4&C1\J0\N3\V0\Q3%C0S7=30S0=0)");
  SetEntry(table, 30, "Practical 2400", R"(E0V1Q0X4W0&C1&K3S7=30S0=0)");
  SetEntry(table, 31, "Prometheus MNP", R"(E0Q0V1X4&C1\J0\N3\V0\Q3\%C1S7=30S0=0)");
  SetEntry(table, 32, "SupraModem 2400", R"(E0Q0V1X4&C1S7=30S0=0)");
  SetEntry(table, 33, "US Rob 2400", R"(E0Q0V1X4&C1S7=30S0=0)");
  SetEntry(table, 34, "US Robotics HST", R"(E0Q0V1X4B1&A1&C1&H1&K1&B1S7=30S0=0)");
  SetEntry(table, 35, "US Rob DUAL HST", R"(E0Q0V1X4B1&A1&C1&H1&K1&B1S7=30S0=0)");
  SetEntry(table, 36, "US Rob V32 9600", R"(E0Q0V1X4B0&A1&C1&H1&K1&B1S7=30S0=0)");
  SetEntry(table, 37, "US Rob 2400 MNP", R"(E0V1Q0X4&C1&H1&K2&A0S7=30S0=0)");
  SetEntry(table, 38, "Viva 24m", R"(E0V1Q0X4&C1\J0\N3\Q3\V0%C1S7=30S0=0)");
  SetEntry(table, 39, "VenTel 2400", R"(E0V1Q0X4&C1S7=30S0=0)");
  SetEntry(table, 40, "World Port 2400", R"(E0V1Q0X4&C1S7=30S0=0)");
  SetEntry(table, 41, "Zoom 2400", R"(E0V1Q0X4&C1S7=30S0=0)");
  // The "Hayes Type" entries share the strings of the Hayes models above.
  SetEntry(table, 46, "Hayes Type 1200", table[13 - 1].InitString.c_str());
  SetEntry(table, 47, "Hayes Type 2400", table[14 - 1].InitString.c_str());
  SetEntry(table, 48, "Hayes Type 9600", table[17 - 1].InitString.c_str());
  SetEntry(table, 50, "TALVO Default", "");
}

}  // namespace talvo::modem
