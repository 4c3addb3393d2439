#pragma once
// TALVORTE, the mail routing utility. It works through the control file
// TALVORTE.CFG (or TALVORTE.CTL): routing inbound messages on to other nodes,
// holding and releasing outbound mail, importing foreign messages and running
// commands, each limited to the hours of its TIMESLOT. At the end every flow
// file of the Kivran area is tidied.

#include <string_view>

#include "core/short_config.h"
#include "platform/host.h"
#include "route/progress_line.h"

namespace talvo::route {

// What the commands of one run work with.
struct RoutingRun {
  Host& host;
  ShortConfig config;
  ProgressLine screen;
};


// One control line, upper-cased, inside its time window.
void RunControlLine(RoutingRun& run, std::string_view line);

// MARKHOLD and MARKSEND: the argument names a node, a wildcard pattern or ALL.
void MarkHold(RoutingRun& run, std::string_view argument);
void MarkSend(RoutingRun& run, std::string_view argument);
// The hold step of a HOLD line: exactly this node's mail is held.
void HoldNodeMail(RoutingRun& run, std::string_view base);

// ROUTE, HOLD and COPY lines.
void RouteMessage(RoutingRun& run, std::string_view line);

// IMPORT: foreign message files of the inbound area are added to the node's
// own inbound message file.
void ImportMessages(RoutingRun& run, std::string_view argument);

// Removes empty and repeated lines from every flow file of the Kivran area.
void CheckFlowFiles(RoutingRun& run);

}  // namespace talvo::route
