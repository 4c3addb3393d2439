#include "compress/compress_methods.h"

#include "core/text.h"

namespace talvo::compress {

namespace {

constexpr std::size_t NameLength = 15;

bool IsMethodLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

CompressMethod* EntryFor(CompressMethodTable& table, char letter) {
  for (std::size_t i = BuiltInMethodCount; i < table.size(); ++i)
    if (table[i].Letter == letter) return &table[i];
  for (std::size_t i = BuiltInMethodCount; i < table.size(); ++i)
    if (table[i].Letter == ' ') {
      table[i].Letter = letter;
      return &table[i];
    }
  return nullptr;
}

}  // namespace

CompressMethodTable BuiltInCompressMethods() {
  CompressMethodTable table;
  table[0] = {'A', "ARCA [1] [2] ", "ARCE [1] /R"};
  table[1] = {'L', "LHARC U -m [1] [2] ", "LHARC X -m [1] "};
  table[2] = {'P', "PKZIP -U [1] [2] ", "PKUNZIP -O [1] "};
  return table;
}

const CompressMethod* FindCompressMethod(const CompressMethodTable& table, char letter) {
  if (letter == ' ') return nullptr;
  for (const CompressMethod& method : table)
    if (method.Letter == letter) return &method;
  return nullptr;
}

std::string FillTemplate(std::string_view commandTemplate, std::string_view marker,
                         std::string_view text) {
  std::string command(commandTemplate);
  const std::size_t at = command.find(marker);
  if (at != std::string::npos) command.replace(at, marker.size(), text);
  return Cut(command, TemplateLength);
}

MethodLine TakeMethodLine(std::string_view line, CompressMethodTable& table) {
  const std::string upper = UpperCase(line);
  std::size_t keywordLength = 0;
  bool pack = false;
  if (StartsWith(upper, "PACK ")) {
    keywordLength = 5;
    pack = true;
  } else if (StartsWith(upper, "UNPACK ")) {
    keywordLength = 7;
  } else {
    return MethodLine::NotOne;
  }
  // The letter, a blank, the template.
  if (upper.size() < keywordLength + 2 || upper[keywordLength + 1] != ' ')
    return MethodLine::Refused;
  const char letter = upper[keywordLength];
  if (!IsMethodLetter(letter)) return MethodLine::Refused;
  for (std::size_t i = 0; i < BuiltInMethodCount; ++i)
    if (table[i].Letter == letter) return MethodLine::Refused;
  CompressMethod* method = EntryFor(table, letter);
  if (!method) return MethodLine::Refused;
  const std::string commandTemplate = Cut(line.substr(keywordLength + 2), TemplateLength);
  (pack ? method->PackTemplate : method->UnpackTemplate) = commandTemplate;
  return MethodLine::Taken;
}

std::string PacketName(std::string_view flowFileName, char letter) {
  const std::size_t flo = flowFileName.find(".FLO");
  const std::string_view base = flowFileName.substr(0, flo);
  return Cut(std::string(base) + ".TV" + letter, NameLength);
}

}  // namespace talvo::compress
