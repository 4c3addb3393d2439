#include "modem/modem_configuration.h"

#include <memory>

#include "core/text.h"

namespace talvo::modem {

bool KeepConfigurationLine(std::string_view line, std::string& kept) {
  kept = UpperCase(line);
  if (StartsWith(kept, "MODEMINIT ") || Contains(kept, "MODEM IN USE")) return false;
  // The readers keep the letter case of this one value; so does the copy.
  constexpr std::string_view MessageLine = "MESSAGELINE ";
  if (StartsWith(kept, MessageLine))
    kept = std::string(MessageLine) + std::string(line.substr(MessageLine.size()));
  return !kept.empty();
}

// Copies the kept lines of KIVRAN.RAW and adds the modem's lines; false when
// a write failed.
static bool WriteCopy(TextReader& source, FileWriter& copy, const ModemEntry* modem) {
  std::string line;
  std::string kept;
  // Lines are copied whole: a cut line would change a setting.
  while (source.ReadLine(line, std::string::npos))
    if (KeepConfigurationLine(line, kept)) copy.WriteLine(kept);
  if (modem && !IsBlankName(modem->ModemName)) copy.WriteLine(";Modem in Use: " + modem->ModemName);
  if (modem && !modem->InitString.empty()) copy.WriteLine("MODEMINIT " + modem->InitString);
  // KIVRAN.TMP is on disk whole before it takes the place of KIVRAN.RAW.
  return copy.Sync() && copy.Close();
}

ModemSettingResult WriteModemSetting(FileSystem& fs, const ModemEntry* modem) {
  std::unique_ptr<TextReader> source = fs.OpenText(ConfigurationSource);
  if (!source) return ModemSettingResult::SourceMissing;
  // On DOS a read-only KIVRAN.RAW cannot be copied over; a rename here
  // could replace it, so it is tested first.
  if (!fs.Append(ConfigurationSource)) return ModemSettingResult::SourceReadOnly;

  std::unique_ptr<FileWriter> copy = fs.Create(ConfigurationCopy, FileMode::OwnerOnly);
  if (!copy) return ModemSettingResult::CopyNotWritten;
  const bool complete = WriteCopy(*source, *copy, modem);
  copy.reset();
  source.reset();
  if (!complete) {
    fs.Delete(ConfigurationCopy);
    return ModemSettingResult::CopyNotWritten;
  }
  if (!fs.Rename(ConfigurationCopy, ConfigurationSource, true)) {
    fs.Delete(ConfigurationCopy);
    return ModemSettingResult::SourceNotReplaced;
  }
  return ModemSettingResult::Written;
}

}  // namespace talvo::modem
