#include "extended/serve_message.h"

#include "extended/alarm.h"
#include "extended/node_services.h"
#include "extended/receipt.h"
#include "extended/received_message.h"
#include "extended/remote_commands.h"

namespace talvo::extended {

void ServeMessage(ExtendedRun& run, std::string_view messagePath) {
  run.Line();
  run.Line("Gathering Information on : " + std::string(messagePath));
  const ReceivedMessageInfo message = GatherMessageInfo(run.host, messagePath);
  if (!message.Opened)
    run.Line("Unable to locate this message file.");
  else if (!message.Qualified())
    run.Line("Message unqualified for a receipt.");

  const NodeServices services = LookUpSender(run, message.Back);
  if (services.P && run.letters.Programming) RunRemoteProgramming(run, messagePath);
  if (services.Matched && services.A) SoundAlarm(run.host, run.config());
  if (run.letters.Receipts && services.R && message.Qualified())
    MakeReceipt(run, message, services);
}

}  // namespace talvo::extended
