#include "library/file_messages.h"

#include <optional>
#include <string>

#include "core/flash_message.h"
#include "core/library_file.h"
#include "core/line_copy.h"
#include "core/message_library.h"
#include "core/node_lock_guard.h"
#include "core/prompts.h"
#include "core/text.h"
#include "library/filing_rules.h"
#include "platform/exit.h"

namespace talvo::library {

namespace {

// A name DOS could not create: no name before the extension, or wildcards.
bool CreatableName(std::string_view libraryName) {
  return !libraryName.empty() && libraryName.find_first_of("*?") == std::string_view::npos;
}

// Says that a line did not reach the library file (the screen shows its
// head) and waits for Enter; nothing shared changes any more, so the node
// lock is let go before the wait.
void ReportTroubleWriting(Console& console, std::string_view line, std::string_view slotName,
                          NodeLockGuard& lock) {
  lock.Release();
  console.WriteLine("Trouble writing: " + Cut(line, LibraryLineLength));
  console.WriteLine("           file: " + std::string(slotName));
  WaitForEnter(console);
}

// Writes one line to the library and makes sure it reached the file; when it
// did not, says so. False when the line is missing: the message is then not
// filed.
bool WriteLibraryLine(Console& console, FileWriter& library, std::string_view line,
                      std::string_view slotName, NodeLockGuard& lock) {
  if (library.WriteLine(line) && library.Flush()) return true;
  ReportTroubleWriting(console, line, slotName, lock);
  return false;
}

// Appends the message in the slot to the rule's library file. A message that
// does not get in whole is not filed, and the library file stays as it was.
// In move mode the slot is emptied once the message is filed.
void FileMessage(Host& host, const std::string& slotName, const FilingRule& rule, bool moveMode,
                 NodeLockGuard& lock) {
  Console& console = host.console;
  const std::string libraryFile = rule.LibraryName + std::string(LibraryExtension);
  console.ClearToEndOfLine();
  console.WriteLine(std::string("Match    -> ") + (moveMode ? "  [MOVE]" : "  [COPY]") +
                    "  Msg = " + slotName + "  Lib = " + libraryFile);

  auto library = CreatableName(rule.LibraryName) ? OpenLibraryForAppending(host.fs, libraryFile)
                                                 : nullptr;
  if (!library) {
    console.WriteLine();
    console.WriteLine("Cannot create Library File: " + libraryFile);
    EndProgram(1);
  }

  auto message = host.fs.OpenText(slotName);
  bool whole = message != nullptr;
  // Lines are filed whole, however long: in move mode the slot goes.
  std::optional<LinePieces> lines;
  if (message) lines.emplace(*message);
  while (lines && lines->Next()) {
    if (EndsMessage(lines->head())) continue;
    if (lines->WriteLine(*library) && library->Flush()) continue;
    ReportTroubleWriting(console, lines->head(), slotName, lock);
    whole = false;
  }
  if (!WriteLibraryLine(console, *library, LibraryTerminatorLine, slotName, lock)) whole = false;
  if (whole && !library->Commit()) whole = false;
  message.reset();

  if (moveMode && whole) host.fs.Delete(slotName);
}

}  // namespace

void FileMessages(Host& host, const ControlFile& control) {
  for (int slot = 1; slot <= LibrarySlotCount; ++slot) {
    const std::string slotName = SlotName(slot);
    host.console.Write("Searching: " + slotName + "\r");
    // One slot at a time under the node lock: the rule is chosen, the message
    // filed and the slot emptied on what the slot holds now.
    NodeLockGuard lock(host);
    auto message = host.fs.OpenText(slotName);
    if (!message) continue;
    const FilingRule* rule = FindMatchingRule(control.Rules, CollectHeaders(*message));
    message.reset();
    if (rule) FileMessage(host, slotName, *rule, control.MoveMode, lock);
  }
}

}  // namespace talvo::library
