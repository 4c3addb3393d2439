#include "library/file_messages.h"

#include <string>

#include "core/flash_message.h"
#include "core/library_file.h"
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

// Writes one line to the library and makes sure it reached the file; when it
// did not, says so and waits for Enter. False when the line is missing: the
// message is then not filed and nothing shared changes any more, so the node
// lock is let go before the wait.
bool WriteLibraryLine(Console& console, FileWriter& library, std::string_view line,
                      std::string_view slotName, NodeLockGuard& lock) {
  if (library.WriteLine(line) && library.Flush()) return true;
  lock.Release();
  console.WriteLine("Trouble writing: " + std::string(line));
  console.WriteLine("           file: " + std::string(slotName));
  WaitForEnter(console);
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
  std::string line;
  while (message && message->ReadLine(line, LibraryLineLength)) {
    if (EndsMessage(line)) continue;
    if (!WriteLibraryLine(console, *library, line, slotName, lock)) whole = false;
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
