#pragma once
// The nodes that have handled a conference message already: the identities of
// its "[CON]" tag lines.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace talvo::conference {

class RoutedTable {
 public:
  static constexpr std::size_t Capacity = 1000;
  static constexpr std::size_t IdentityLength = 8;

  void Clear();
  // Stores the identity, cut to 8 characters, in the next entry. Once the
  // table is full the next one goes to the first entry again, and so on.
  void Add(std::string_view identity);
  // True when an entry equals the identity exactly; an identity of more than
  // 8 characters therefore never matches.
  bool Contains(std::string_view identity) const;
  std::size_t Count() const { return used_; }

 private:
  std::array<std::string, Capacity> entries_;
  std::size_t used_ = 0;
  std::size_t next_ = 0;
};

}  // namespace talvo::conference
