#include "core/node_address.h"

namespace talvo {

ParsedAddress ParseNodeAddress(std::string_view text) {
  ParsedAddress parsed;
  const std::size_t slash = text.find('/');
  if (slash == std::string_view::npos) {
    parsed.Problem = AddressProblem::MissingSlash;
    return parsed;
  }
  parsed.Address.Net = std::string(text.substr(0, slash));
  parsed.Address.Node = std::string(text.substr(slash + 1));
  if (parsed.Address.Net.empty() || parsed.Address.Node.empty())
    parsed.Problem = AddressProblem::EmptyPart;
  else if (parsed.Address.Net.size() > MaxAddressPartLength ||
           parsed.Address.Node.size() > MaxAddressPartLength)
    parsed.Problem = AddressProblem::PartTooLong;
  return parsed;
}

std::string AddressText(const NodeAddress& address) { return address.Net + "/" + address.Node; }

std::string OutboundBaseName(const NodeAddress& address) { return address.Net + address.Node; }

std::string OutboundBaseName(std::string_view commandLineAddress) {
  std::string base;
  for (const char c : commandLineAddress)
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) base += c;
  return base;
}

bool IsValidBaseName(std::string_view baseName) {
  return !baseName.empty() && baseName.size() <= MaxBaseNameLength;
}

}  // namespace talvo
