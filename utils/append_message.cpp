// Append (A): the operator adds text lines to a waiting message, in front of
// its trailer, and file paths to its flow file. Both files are rewritten
// whole through a replacement, so a failure leaves them as they were.

#include <functional>

#include "core/flash_message.h"
#include "core/text.h"
#include "utils/talvou_commands.h"

namespace talvo::utils {

namespace {

// Takes typed lines until an empty one; keep tells which of them are written.
void TakeTypedLines(const UtilityRun& run, FileWriter& out,
                    const std::function<bool(const std::string&)>& keep) {
  for (;;) {
    run.Write("-->");
    const std::string typed = run.ReadAnswer();
    if (typed.empty()) return;
    if (keep(typed)) out.WriteLine(typed);
  }
}

// The typed lines go before the first line holding "--*" (the trailer); a
// message without one gets them at its end.
void AppendToMessageFile(const UtilityRun& run, const std::string& messageFile) {
  auto source = run.host.fs.OpenText(messageFile);
  if (!source) return;
  auto rewritten = run.host.fs.Replace(messageFile);
  if (!rewritten) return;
  std::string line;
  bool trailerFound = false;
  while (source->ReadLine(line, CopyLineLength)) {
    trailerFound = Contains(line, TrailerMark);
    if (trailerFound) break;
    rewritten->WriteLine(line);
    run.Line("   " + line);
  }
  TakeTypedLines(run, *rewritten, [](const std::string& typed) { return !typed.empty(); });
  if (trailerFound) {
    do {
      rewritten->WriteLine(line);
      run.Line(line);
    } while (source->ReadLine(line, CopyLineLength));
  }
  source.reset();
  if (!rewritten->Commit()) run.Line("  Unable to write that file.");
}

// Lines of fewer than 2 characters name no file: shown, but not kept.
void AppendToFlowFile(const UtilityRun& run, const std::string& flowFile) {
  auto source = run.host.fs.OpenText(flowFile);
  if (!source) return;
  auto rewritten = run.host.fs.Replace(flowFile);
  if (!rewritten) return;
  const auto namesFile = [](const std::string& text) { return text.size() >= 2; };
  std::string line;
  while (source->ReadLine(line, CopyLineLength)) {
    run.Line("   " + line);
    if (namesFile(line)) rewritten->WriteLine(line);
  }
  source.reset();
  TakeTypedLines(run, *rewritten, namesFile);
  if (!rewritten->Commit()) run.Line("  Unable to write that file.");
}

}  // namespace

void AppendToMessage(UtilityRun& run) {
  run.Line();
  const std::string& argument = run.Arg(2);
  const std::string base = argument.substr(0, argument.find('.'));
  if (base.empty()) return;
  AppendToMessageFile(run, base + ".FLS");
  run.Line();
  AppendToFlowFile(run, base + ".FLO");
}

}  // namespace talvo::utils
