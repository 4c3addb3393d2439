#pragma once
// Mail receipts: a message back to the sender of an arrived message, written
// as outbound mail for the sender's node, with the system's activity status
// for [S] and the output of the entry's command for [X].

#include <string>

#include "extended/extended_run.h"
#include "extended/node_services.h"
#include "extended/received_message.h"
#include "platform/file_system.h"

namespace talvo::extended {

void MakeReceipt(ExtendedRun& run, const ReceivedMessageInfo& message,
                 const NodeServices& services);

// "Disk Info : " free "/" size " Bytes, " the free share with 2 decimals in at
// least 5 columns and "% Free".
std::string DiskInfoLine(const DriveSpace& space);

}  // namespace talvo::extended
