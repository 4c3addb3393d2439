#pragma once
// The built-in table of modem models and their initialisation strings.

#include <array>
#include <cstddef>
#include <string>

namespace talvo::modem {

constexpr int ModemCount = 50;
constexpr std::size_t ModemNameLength = 15;
constexpr std::size_t InitStringLength = 40;

struct ModemEntry {
  std::string ModemName = std::string(ModemNameLength, ' ');  // exactly 15, blank-padded
  std::string InitString;                                     // 40, may be empty
};

// Entry 1 is element 0.
using ModemTable = std::array<ModemEntry, ModemCount>;

// Every name 15 blanks, every string empty.
void BlankModemTable(ModemTable& table);
// The fifty entries; 42 to 45 and 49 stay blank.
void FillModemTable(ModemTable& table);

// True for a name of blanks only (the unused entries).
bool IsBlankName(const std::string& name);

}  // namespace talvo::modem
