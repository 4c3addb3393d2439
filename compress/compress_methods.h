#pragma once
// The compression methods: a letter, the template of the command that adds
// one file to a packet, and the template of the command that unpacks one.
// Packets are named after the node and ".TV" with the letter.

#include <array>
#include <string>
#include <string_view>

namespace talvo::compress {

constexpr std::size_t TemplateLength = 128;
constexpr std::size_t CompressMethodCount = 10;
// Entries 1 to 3 are built in; TALVOPAC.CTL may fill the rest.
constexpr std::size_t BuiltInMethodCount = 3;

struct CompressMethod {
  char Letter = ' ';          // blank: an empty entry
  std::string PackTemplate;   // "[1]" the packet, "[2]" the file to add
  std::string UnpackTemplate; // "[1]" the packet's path
};

using CompressMethodTable = std::array<CompressMethod, CompressMethodCount>;

// A (ARCA, ARCE), L (LHARC) and P (PKZIP, PKUNZIP); entries 4 to 10 empty.
CompressMethodTable BuiltInCompressMethods();

// The entry with this letter, or nullptr; a blank letter finds nothing.
const CompressMethod* FindCompressMethod(const CompressMethodTable& table, char letter);

// The template with the first occurrence of the marker ("[1]", "[2]")
// replaced by the text, cut to 128 characters.
std::string FillTemplate(std::string_view commandTemplate, std::string_view marker,
                         std::string_view text);

enum class MethodLine {
  NotOne,   // not a "PACK " or "UNPACK " line
  Taken,    // stored in the table
  Refused,  // a method line that cannot be used (bad letter, built-in letter, table full)
};

// "PACK Z <template>" and "UNPACK Z <template>" define method Z. The keyword
// counts in either case; the letter, upper-cased, must be a letter or digit
// other than A, L and P; the template is the rest of the line as written.
MethodLine TakeMethodLine(std::string_view line, CompressMethodTable& table);

// "00120034.FLO" with letter L gives "00120034.TVL".
std::string PacketName(std::string_view flowFileName, char letter);

}  // namespace talvo::compress
