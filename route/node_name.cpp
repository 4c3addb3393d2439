#include "route/node_name.h"

#include <algorithm>

#include "core/text.h"

namespace talvo::route {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsUpperLetter(char c) { return c >= 'A' && c <= 'Z'; }

}  // namespace

std::string WordFrom(std::string_view line, std::size_t from) {
  if (from >= line.size()) return {};
  const std::size_t blank = line.find(' ', from);
  if (blank == std::string_view::npos) return std::string(line.substr(from));
  return std::string(line.substr(from, blank - from + 1));
}

std::string NormaliseNodeName(std::string_view word) {
  std::string name(word);
  if (!Contains(name, ".FLS")) name += ".FLS";
  std::erase_if(name, [](char c) { return !IsDigit(c) && !IsUpperLetter(c) && c != '.'; });
  return name;
}

std::string NodeBase(std::string_view name) {
  return std::string(name.substr(0, name.find(".FLS")));
}

bool NamesNode(std::string_view name) {
  const std::string base = NodeBase(name);
  return std::any_of(base.begin(), base.end(),
                     [](char c) { return IsDigit(c) || IsUpperLetter(c); });
}

}  // namespace talvo::route
