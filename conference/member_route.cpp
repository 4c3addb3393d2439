// A member of a conference: unless its identity stands in a tag line of the
// message, the message is added to its outbound message file (after a line
// "[END]" when there is mail waiting) and listed in its flow file.

#include "conference/conference_utility.h"
#include "core/flow_line.h"
#include "core/node_address.h"
#include "core/node_files.h"
#include "core/node_lock_guard.h"
#include "core/outbound_files.h"
#include "core/text.h"

namespace talvo::conference {

namespace {

// A member is named by its outbound base name, 1 to 8 letters and digits,
// with or without ".FLS".
bool IsMemberName(std::string_view text, std::string_view member) {
  const std::string_view rest = text.substr(member.size());
  return IsValidBaseName(member) && OutboundBaseName(member) == member &&
         (rest.empty() || rest == ".FLS");
}

}  // namespace

void RouteToMember(ConferenceRun& run, const ConferenceMessage& message, std::string_view line) {
  // Trailing blanks are no part of a DOS file name.
  const std::string text = TrimRight(line.substr(std::string_view("ROUTE ").size()));
  const std::string member = text.substr(0, text.find('.'));
  if (!IsMemberName(text, member)) {
    run.Report("Invalid member name: " + text);
    return;
  }
  if (message.routed.Contains(member)) {
    run.Line("Already routed to: " + member);
    return;
  }

  const NodeFiles files{run.config.FlashArea, member};
  const std::string target = files.Message();
  run.Line("Routing to: " + target);
  const auto copy = [&run, &message](FileWriter& out) {
    return CopyConferenceMessage(run.host, message, out);
  };
  // The copy and its flow line are one step under the node lock.
  NodeLockGuard lock(run.host);
  if (AppendOutboundMessage(run.host, target, copy) != OutboundAppend::Done) {
    run.Report("Unable to write: " + target);
    return;
  }
  const std::string flowFile = files.Flow();
  if (!AddFlowLine(run.host, flowFile, target)) run.Report("Unable to write: " + flowFile);
}

}  // namespace talvo::conference
