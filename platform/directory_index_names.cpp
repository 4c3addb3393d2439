#include "platform/directory_index_names.h"

#include "platform/dos_path.h"

namespace talvo {

namespace {

constexpr std::size_t None = static_cast<std::size_t>(-1);

// FNV-1a over the upper-cased bytes.
std::uint32_t FoldedHash(std::string_view name) {
  std::uint32_t hash = 2166136261u;
  for (const char c : name) {
    hash ^= static_cast<unsigned char>(FoldCase(c));
    hash *= 16777619u;
  }
  return hash;
}

bool SameFolded(std::string_view upper, std::string_view name) {
  if (upper.size() != name.size()) return false;
  for (std::size_t i = 0; i < name.size(); ++i)
    if (FoldCase(name[i]) != upper[i]) return false;
  return true;
}

}  // namespace

std::size_t DirectoryIndexNames::SlotOf(std::string_view name, std::uint32_t hash) const {
  if (slots_.empty()) return None;
  const std::size_t mask = slots_.size() - 1;
  // At least half the slots are free: the probe ends.
  for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
    const Slot& slot = slots_[i];
    if (slot.entry == Free) return None;
    if (slot.entry != Removed && slot.hash == hash &&
        SameFolded(entries_[slot.entry - 1].upper, name))
      return i;
  }
}

std::size_t DirectoryIndexNames::SlotOfEntry(std::uint32_t position) const {
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = entries_[position].hash & mask;; i = (i + 1) & mask)
    if (slots_[i].entry == position + 1) return i;
}

DirectoryIndexNames::Entry* DirectoryIndexNames::Find(std::string_view name) {
  const std::size_t slot = SlotOf(name, FoldedHash(name));
  return slot == None ? nullptr : &entries_[slots_[slot].entry - 1];
}

const DirectoryIndexNames::Entry* DirectoryIndexNames::Find(std::string_view name) const {
  const std::size_t slot = SlotOf(name, FoldedHash(name));
  return slot == None ? nullptr : &entries_[slots_[slot].entry - 1];
}

void DirectoryIndexNames::Grow() {
  // Rebuilt with a third at most in use, so that names that come and go do
  // not rebuild it often.
  std::size_t size = 16;
  while (size < 3 * (entries_.size() + 1)) size *= 2;
  slots_.assign(size, Slot{});
  removed_ = 0;
  const std::size_t mask = size - 1;
  for (std::size_t k = 0; k < entries_.size(); ++k) {
    std::size_t i = entries_[k].hash & mask;
    while (slots_[i].entry != Free) i = (i + 1) & mask;
    slots_[i] = {entries_[k].hash, static_cast<std::uint32_t>(k + 1)};
  }
}

DirectoryIndexNames::Entry& DirectoryIndexNames::FindOrInsert(std::string_view name,
                                                              bool& inserted) {
  if (2 * (entries_.size() + removed_ + 1) > slots_.size()) Grow();
  const std::uint32_t hash = FoldedHash(name);
  const std::size_t mask = slots_.size() - 1;
  std::size_t reusable = None;
  std::size_t i = hash & mask;
  for (; slots_[i].entry != Free; i = (i + 1) & mask) {
    const Slot& slot = slots_[i];
    if (slot.entry == Removed) {
      if (reusable == None) reusable = i;
    } else if (slot.hash == hash && SameFolded(entries_[slot.entry - 1].upper, name)) {
      inserted = false;
      return entries_[slot.entry - 1];
    }
  }
  if (reusable != None) {
    i = reusable;
    --removed_;
  }
  Entry entry;
  entry.upper.reserve(name.size());
  for (const char c : name) entry.upper.push_back(FoldCase(c));
  entry.hash = hash;
  entries_.push_back(std::move(entry));
  slots_[i] = {hash, static_cast<std::uint32_t>(entries_.size())};
  inserted = true;
  return entries_.back();
}

void DirectoryIndexNames::Erase(Entry* entry) {
  const auto position = static_cast<std::uint32_t>(entry - entries_.data());
  slots_[SlotOfEntry(position)].entry = Removed;
  ++removed_;
  // The last entry takes the place of the one erased.
  const auto last = static_cast<std::uint32_t>(entries_.size() - 1);
  if (position != last) {
    slots_[SlotOfEntry(last)].entry = position + 1;
    entries_[position] = std::move(entries_[last]);
  }
  entries_.pop_back();
}

}  // namespace talvo
