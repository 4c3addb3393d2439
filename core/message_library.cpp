#include "core/message_library.h"

#include <array>
#include <cstdio>

#include "core/flash_message.h"
#include "core/line_copy.h"
#include "core/node_lock_guard.h"
#include "core/text.h"

namespace talvo {

namespace {

ScreenText ScreenOf(Host& host, const ScreenText& screen) {
  if (screen) return screen;
  return [&host](std::string_view text) { host.console.Write(text); };
}

// The slot number of a name "KIVRAN.nnn" with three digits, 0 for any other.
int SlotOfName(std::string_view name) {
  const std::string upper = UpperCase(name);
  if (upper.size() != 10 || !StartsWith(upper, "KIVRAN.")) return 0;
  int slot = 0;
  for (std::size_t i = 7; i < 10; ++i) {
    if (upper[i] < '0' || upper[i] > '9') return 0;
    slot = slot * 10 + (upper[i] - '0');
  }
  return slot;
}

// Copies one slot file to another, which must still be free, leaving out
// lines flagged "[LIB]"; the source is deleted once the copy is safely in
// place.
bool MoveSlot(Host& host, int from, int to) {
  auto source = host.fs.OpenText(SlotName(from));
  if (!source) return false;
  auto target = host.fs.Replace(SlotName(to));
  if (!target) return false;
  CopyLines(*source, target.get(), [](std::string_view line) { return !IsLibraryFlagged(line); });
  source.reset();
  if (!target->CommitNew()) return false;
  return host.fs.Delete(SlotName(from));
}

// The table-of-contents entries of one message.
void AddTocEntries(TextReader& message, int slot, FileWriter& toc) {
  std::string line;
  bool readSeen = false;
  while (message.ReadLine(line, MessageLineLength)) {
    if (!Contains(line, TrailerMark)) {
      if (StartsWith(line, "From: ")) {
        toc.WriteLine("Msg#:  " + std::to_string(slot) + (readSeen ? "*" : ""));
        toc.WriteLine(line);
      } else if (StartsWith(line, "Date: ")) {
        toc.WriteLine(line);
      } else if (StartsWith(line, "Subj: ")) {
        toc.WriteLine(line);
        toc.WriteLine("");
      }
    }
    if (Contains(line, ReadMark)) readSeen = true;
  }
}

}  // namespace

std::string SlotName(int slot) {
  char name[16];
  std::snprintf(name, sizeof name, "KIVRAN.%03d", slot);
  return name;
}

bool SlotTaken(Host& host, int slot) {
  const std::string name = SlotName(slot);
  return host.fs.FileExists(name) || host.fs.DirectoryExists(name);
}

TakenSlot TakeFreeSlot(Host& host, int from, const std::vector<std::string>& lines,
                       const std::function<void(int slot)>& onFound) {
  NodeLockGuard lock(host);
  TakenSlot taken;
  for (std::optional<int> slot = FindFreeSlot(host, from); slot;
       slot = FindFreeSlot(host, *slot + 1)) {
    if (onFound) onFound(*slot);
    auto target = host.fs.Replace(SlotName(*slot));
    if (!target) return taken;
    for (const std::string& line : lines) target->WriteLine(line);
    if (target->CommitNew()) {
      taken.slot = slot;
      return taken;
    }
    // Only a slot that another program made meanwhile sends us on.
    if (!SlotTaken(host, *slot)) return taken;
  }
  taken.full = true;
  return taken;
}

std::optional<int> FindFreeSlot(Host& host, int from) {
  for (int slot = from < 1 ? 1 : from; slot <= LibrarySlotCount; ++slot)
    if (!SlotTaken(host, slot)) return slot;
  return std::nullopt;
}

int CountLibraryMessages(Host& host) {
  return static_cast<int>(host.fs.Search(CountedSlotPattern, SearchKind::AnyAttributes).size());
}

LibraryCopyResult CopyToLibrary(Host& host, std::string_view source, bool keepSource,
                                const ScreenText& screenText) {
  const ScreenText screen = ScreenOf(host, screenText);
  LibraryCopyResult result;
  auto input = host.fs.OpenText(source);
  if (!input) return result;
  result.SourceOpened = true;
  const auto libraryFull = [&] {
    screen(" No positions available in the library.\r\n");
    result.LibraryFull = true;
    return result;
  };
  std::optional<int> slot = 1;
  {
    NodeLockGuard lock(host, screenText);
    if (!FindFreeSlot(host)) return libraryFull();
  }

  // Lines go into the slots whole: the source may be deleted afterwards.
  constexpr std::size_t WholeLine = std::string::npos;
  std::string line;
  bool more = input->ReadLine(line, WholeLine);
  while (more) {
    std::vector<std::string> message;
    for (;;) {
      if (EndsMessage(line)) {
        more = input->ReadLine(line, WholeLine);
        break;
      }
      if (!IsLibraryFlagged(line)) message.push_back(line);
      more = input->ReadLine(line, WholeLine);
      if (!more) break;
    }
    message.emplace_back(AppendMark);
    // One slot per hold of the node lock; the screen text follows it, so
    // that a slow line to a caller does not hold the lock.
    std::string shown;
    TakenSlot taken;
    {
      NodeLockGuard lock(host, screenText);
      taken = TakeFreeSlot(host, *slot, message, [&shown](int found) {
        shown = "\r\n Creating: " + SlotName(found) + "... ";
      });
    }
    screen(shown);
    if (taken.full) return libraryFull();
    // A slot that cannot be written keeps the source whole.
    if (!taken.slot) return result;
    ++result.MessagesCopied;
    slot = *taken.slot + 1;
  }
  input.reset();
  if (!keepSource) {
    NodeLockGuard lock(host, screenText);
    result.SourceDeleted = host.fs.Delete(source);
  }
  return result;
}

bool CompactLibrary(Host& host, const ScreenText& screenText) {
  const ScreenText screen = ScreenOf(host, screenText);
  screen("\r\n");
  std::array<bool, LibrarySlotCount + 1> taken{};
  for (const FoundEntry& entry : host.fs.Search(CountedSlotPattern, SearchKind::AnyAttributes)) {
    const int slot = SlotOfName(entry.name);
    if (slot >= 1 && slot <= CountedSlotCount) taken[slot] = true;
  }
  const auto lowestFree = [&] {
    int slot = 1;
    while (slot <= LibrarySlotCount && taken[slot]) ++slot;
    return slot;
  };
  // Every slot below the first free one is taken, so one pass upwards moves
  // each later message down into the lowest gap in turn.
  int free = lowestFree();
  for (int b = 1; b <= CountedSlotCount; ++b) {
    if (!taken[b] || free >= b) continue;
    screen(" Moving: " + SlotName(b) + " to " + SlotName(free) + "\r\n");
    // A message that cannot be moved stays where it is, and so do the later ones.
    if (!MoveSlot(host, b, free)) {
      screen("\r\n");
      return false;
    }
    taken[free] = true;
    taken[b] = false;
    free = lowestFree();
  }
  screen("\r\n");
  return true;
}

bool WriteToc(Host& host, const ScreenText& screenText) {
  const ScreenText screen = ScreenOf(host, screenText);
  // The compaction and the table of contents are one batch of at most 99
  // slots under the node lock; what it shows follows the batch, so that a
  // slow line to a caller does not hold the lock.
  std::string shown;
  const ScreenText later = [&shown](std::string_view text) { shown += text; };
  bool written = false;
  {
    NodeLockGuard lock(host, screenText);
    CompactLibrary(host, later);
    if (auto toc = host.fs.Replace(TocFileName)) {
      toc->WriteLine("");
      later("Writing TOC");
      for (int slot = 1; slot <= CountedSlotCount; ++slot) {
        const std::string name = SlotName(slot);
        if (name[8] == '5' && name[7] != '5') later(".");
        if (auto message = host.fs.OpenText(name)) AddTocEntries(*message, slot, *toc);
      }
      written = toc->Commit();
      later("\r\n");
    }
  }
  screen(shown);
  return written;
}

void WriteLastRead(Host& host, int slot) {
  NodeLockGuard lock(host);
  auto file = host.fs.Replace(LastReadFileName);
  if (!file) return;
  file->WriteLine(std::to_string(slot));
  file->Commit();
}

std::optional<int> ReadLastRead(Host& host) {
  auto file = host.fs.OpenText(LastReadFileName);
  if (!file) return std::nullopt;
  std::string line;
  file->ReadLine(line, MessageLineLength);
  return ParseNumber(line);
}

}  // namespace talvo
