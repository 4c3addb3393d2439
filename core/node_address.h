#pragma once
// Node addresses (net/node) and the outbound base name under which all
// outbound files of a node are kept.

#include <string>
#include <string_view>

namespace talvo {

constexpr std::size_t MaxAddressPartLength = 4;
constexpr std::size_t MaxBaseNameLength = 8;

// A node's address, written net/node; each part 1 to 4 characters, normally
// decimal digits.
struct NodeAddress {
  std::string Net;
  std::string Node;
};

enum class AddressProblem {
  None,
  MissingSlash,  // no "/" in the text
  EmptyPart,     // nothing before or after the "/"
  PartTooLong,   // a part of more than 4 characters
};

struct ParsedAddress {
  NodeAddress Address;  // the parts as split, also when there is a problem
  AddressProblem Problem = AddressProblem::None;
};

// Splits a typed address at its first "/".
ParsedAddress ParseNodeAddress(std::string_view text);

// "net/node".
std::string AddressText(const NodeAddress& address);

// Net text followed by node text: 12/345 gives 12345, 1/5 gives 15. Two
// addresses may share a base name (1/23 and 12/3 give 123).
std::string OutboundBaseName(const NodeAddress& address);

// From an address typed on a command line: every character that is not a
// letter or a digit is dropped, so 12/345 and 12.345 both give 12345. The
// letters keep their case.
std::string OutboundBaseName(std::string_view commandLineAddress);

// A base name of 1 to 8 characters.
bool IsValidBaseName(std::string_view baseName);

}  // namespace talvo
