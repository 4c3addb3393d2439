#pragma once
// The names of one kept directory listing by their upper-cased form: a flat
// table with open addressing, so that a directory of many thousands of names
// is indexed and looked up without a node per name. A name is found by any
// letter case of it without an upper-cased copy being made.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace talvo {

class DirectoryIndexNames {
 public:
  // The names listed under one upper-cased form in byte order; none listed
  // stands for the upper-cased form itself, the usual DOS name, kept without
  // a copy.
  struct Entry {
    std::string upper;
    std::vector<std::string> variants;
    std::uint32_t hash = 0;
    // The kind of the upper-cased form itself when only it is listed, as the
    // host told it when the directory was read (a dirent's d_type);
    // DT_UNKNOWN otherwise.
    unsigned char type = 0;
  };

  // The entry whose upper-cased form is that of name; null when none. The
  // pointer holds until the next Insert or Erase.
  Entry* Find(std::string_view name);
  const Entry* Find(std::string_view name) const;
  // The entry for the upper-cased form of name, made new (and told so) when
  // there is none yet: one look at the table for both.
  Entry& FindOrInsert(std::string_view name, bool& inserted);
  void Erase(Entry* entry);
  std::size_t size() const { return entries_.size(); }

 private:
  // A slot holds an entry's position plus one; 0 is free, Removed was used.
  static constexpr std::uint32_t Free = 0;
  static constexpr std::uint32_t Removed = UINT32_MAX;
  struct Slot {
    std::uint32_t hash = 0;
    std::uint32_t entry = Free;
  };
  std::size_t SlotOf(std::string_view name, std::uint32_t hash) const;
  std::size_t SlotOfEntry(std::uint32_t position) const;
  void Grow();

  std::vector<Entry> entries_;
  std::vector<Slot> slots_;  // a power of two in size, at most half in use
  std::size_t removed_ = 0;
};

}  // namespace talvo
