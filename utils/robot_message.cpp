// Robot messages (R): a message to a named person at a node, its body taken
// from a text file, for unattended use.

#include "core/flash_message.h"
#include "core/flow_line.h"
#include "core/line_copy.h"
#include "core/node_lock_guard.h"
#include "core/text.h"
#include "utils/outbound_names.h"
#include "utils/outside_arguments.h"
#include "utils/talvou_commands.h"

namespace talvo::utils {

namespace {

// John_Smith becomes JOHN SMITH.
std::string RecipientName(std::string_view argument) {
  std::string name = UpperCase(argument);
  for (char& c : name)
    if (c == '_') c = ' ';
  return name;
}

void WriteRobotMessage(const UtilityRun& run, FileWriter& message) {
  message.WriteLine("");
  message.WriteLine(std::string(AddressLinePrefix) + RecipientName(run.Arg(3)));
  message.WriteLine(UtilitySenderLine(run));
  message.WriteLine("      " + run.config.SystemName);
  message.WriteLine("Date: " + UtilityDateText(run));
  message.WriteLine("Subj: TALVO Robot System Message");
  message.WriteLine("");
  if (!run.Arg(4).empty()) {
    if (auto text = run.host.fs.OpenText(run.Arg(4))) {
      CopyLines(*text, &message);
    }
  }
  message.WriteLine("");
  message.WriteLine("--*  TALVO Robot System Message");
  message.WriteLine("");
}

}  // namespace

void CreateRobotMessage(UtilityRun& run) {
  FileSystem& fs = run.host.fs;
  run.Line();
  run.Line("Creating ROBOT MESSAGE to: " + run.Arg(2));
  // A text file that may not be sent makes no message at all.
  if (!run.Arg(4).empty() && !MayReadArgument(run, run.Arg(4))) return;
  const auto base = AddressedNode(run);
  if (!base) return;
  const NodeFiles files = run.FilesOf(*base);
  const std::string messageFile = files.Message();
  // The test for waiting mail, the message and its flow line are one step.
  NodeLockGuard lock(run.host);
  if (fs.FileExists(messageFile)) {
    run.Line();
    run.Line("Outbound mail waiting for : " + messageFile);
    run.Line("Poll will NOT be generated.");
    return;
  }
  auto message = fs.Create(messageFile);
  if (!message) {
    run.Line("  Unable to open that file.");
    return;
  }
  // The flow file is not reported on failure: the message stays all the same.
  if (auto flow = ContinueFlowFile(run.host, files.Flow())) {
    flow->WriteLine(messageFile);
    flow->Commit();
  }
  message.reset();
  const auto writeRobot = [&run](FileWriter& out) { WriteRobotMessage(run, out); };
  if (!WriteWholeMessage(run, messageFile, writeRobot)) run.Line("  Unable to write that file.");
}

}  // namespace talvo::utils
