#pragma once
// Writing the chosen modem into KIVRAN.RAW: the old MODEMINIT and "Modem in
// Use" lines are dropped, the new ones appended, every line upper-cased.

#include <string>
#include <string_view>

#include "modem/modem_table.h"
#include "platform/file_system.h"

namespace talvo::modem {

constexpr std::string_view ConfigurationSource = "KIVRAN.RAW";
constexpr std::string_view ConfigurationCopy = "KIVRAN.TMP";

// The line as it goes into the new KIVRAN.RAW (upper case), or false when it
// is dropped.
bool KeepConfigurationLine(std::string_view line, std::string& kept);

enum class ModemSettingResult {
  Written,
  SourceMissing,     // KIVRAN.RAW cannot be opened
  SourceReadOnly,    // KIVRAN.RAW cannot be written
  CopyNotWritten,    // KIVRAN.TMP cannot be created or written completely
  SourceNotReplaced  // KIVRAN.TMP cannot be renamed over KIVRAN.RAW
};

// Writes the new configuration to KIVRAN.TMP, flushes it and renames it over
// KIVRAN.RAW. modem is null for the default configuration. On any failure
// KIVRAN.RAW stays as it was and KIVRAN.TMP is removed.
ModemSettingResult WriteModemSetting(FileSystem& fs, const ModemEntry* modem);

}  // namespace talvo::modem
