#include "library/command_line.h"

#include "core/text.h"

namespace talvo::library {

ModeChoice ChooseMode(const std::vector<std::string>& args) {
  if (args.empty()) return {};
  const std::string& mode = args[0];
  const bool hasName = args.size() >= 2;
  const std::string name = hasName ? args[1] : std::string();
  // The tests follow one another in this order: a lower-case "m" browses even
  // without a name, an upper-case "M" only with one.
  if (Contains(mode, "m") || (Contains(mode, "M") && hasName)) {
    return {LibraryMode::Browse, name};
  }
  if (Contains(mode, "l") || Contains(mode, "L")) return {LibraryMode::File, {}};
  if (Contains(mode, "r") || (Contains(mode, "R") && hasName)) {
    if (name.empty()) return {};
    return {LibraryMode::Retrieve, name};
  }
  return {};
}

}  // namespace talvo::library
