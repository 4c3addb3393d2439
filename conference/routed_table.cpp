#include "conference/routed_table.h"

#include "core/text.h"

namespace talvo::conference {

void RoutedTable::Clear() {
  used_ = 0;
  next_ = 0;
}

void RoutedTable::Add(std::string_view identity) {
  entries_[next_] = Cut(identity, IdentityLength);
  next_ = (next_ + 1) % Capacity;
  if (used_ < Capacity) ++used_;
}

bool RoutedTable::Contains(std::string_view identity) const {
  for (std::size_t i = 0; i < used_; ++i)
    if (entries_[i] == identity) return true;
  return false;
}

}  // namespace talvo::conference
