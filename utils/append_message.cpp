// Append (A): the operator adds text lines to a waiting message, in front of
// its trailer, and file paths to its flow file. Both files are rewritten
// whole through a replacement, so a failure leaves them as they were.

#include <functional>
#include <string>
#include <vector>

#include "core/flash_message.h"
#include "core/line_copy.h"
#include "core/node_lock_guard.h"
#include "core/text.h"
#include "utils/outside_arguments.h"
#include "utils/talvou_commands.h"

namespace talvo::utils {

namespace {

using LineTest = std::function<bool(const std::string&)>;

// Takes typed lines until an empty one; keep tells which of them count.
std::vector<std::string> TakeTypedLines(const UtilityRun& run, const LineTest& keep) {
  std::vector<std::string> typed;
  for (;;) {
    run.Write("-->");
    std::string line = run.ReadAnswer();
    if (line.empty()) return typed;
    if (keep(line)) typed.push_back(std::move(line));
  }
}

// Reads the file again under the node lock and writes it back with the typed
// lines before the first line that goesAfter picks (at the end without one),
// keeping the file's lines that keep picks. Another program's changes made
// while the user typed stay.
void RewriteWithTypedLines(const UtilityRun& run, const std::string& file,
                           const std::vector<std::string>& typed, const LineTest& goesAfter,
                           const LineTest& keep) {
  NodeLockGuard lock(run.host);
  auto source = run.host.fs.OpenText(file);
  auto rewritten = source ? run.host.fs.Replace(file) : nullptr;
  if (!rewritten) {
    run.Line("  Unable to write that file.");
    return;
  }
  // The file's lines stay whole, however long; the tests look at their heads.
  LinePieces lines(*source);
  bool inserted = false;
  while (lines.Next()) {
    const std::string& head = lines.head();
    if (!inserted && goesAfter(head)) {
      for (const std::string& added : typed) rewritten->WriteLine(added);
      inserted = true;
    }
    if (keep(head)) lines.WriteLine(*rewritten);
  }
  if (!inserted)
    for (const std::string& added : typed) rewritten->WriteLine(added);
  source.reset();
  if (!rewritten->Commit()) run.Line("  Unable to write that file.");
}

// The typed lines go before the first line holding "--*" (the trailer); a
// message without one gets them at its end. The file is shown and the lines
// typed without the node lock; it is read again under the lock and rewritten,
// so that what another program did to it meanwhile stays.
void AppendToMessageFile(const UtilityRun& run, const std::string& messageFile) {
  std::vector<std::string> trailer;
  {
    auto source = run.host.fs.OpenText(messageFile);
    if (!source) return;
    std::string line;
    bool trailerFound = false;
    while (source->ReadLine(line, CopyLineLength)) {
      trailerFound = trailerFound || Contains(line, TrailerMark);
      if (trailerFound)
        trailer.push_back(line);
      else
        run.Line("   " + line);
    }
  }
  const std::vector<std::string> typed =
      TakeTypedLines(run, [](const std::string& line) { return !line.empty(); });
  for (const std::string& line : trailer) run.Line(line);

  RewriteWithTypedLines(run, messageFile, typed,
                        [](const std::string& line) { return Contains(line, TrailerMark); },
                        [](const std::string&) { return true; });
}

// Lines of fewer than 2 characters name no file: shown, but not kept. The
// typed lines are added to the flow file as it is when the typing ends.
void AppendToFlowFile(const UtilityRun& run, const std::string& flowFile) {
  const auto namesFile = [](const std::string& text) { return text.size() >= 2; };
  {
    auto source = run.host.fs.OpenText(flowFile);
    if (!source) return;
    std::string line;
    while (source->ReadLine(line, CopyLineLength)) run.Line("   " + line);
  }
  const std::vector<std::string> typed = TakeTypedLines(run, namesFile);

  RewriteWithTypedLines(
      run, flowFile, typed, [](const std::string&) { return false; }, namesFile);
}

}  // namespace

void AppendToMessage(UtilityRun& run) {
  run.Line();
  const std::string& argument = run.Arg(2);
  const std::string base = argument.substr(0, argument.find('.'));
  if (base.empty() || !MayWriteArgument(run, base + ".FLS")) return;
  AppendToMessageFile(run, base + ".FLS");
  run.Line();
  AppendToFlowFile(run, base + ".FLO");
}

}  // namespace talvo::utils
