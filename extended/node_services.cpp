#include "extended/node_services.h"

#include "core/outbound_files.h"

namespace talvo::extended {

NodeServices LookUpSender(ExtendedRun& run, std::string_view back) {
  NodeServices services;
  if (!run.host.fs.OpenText(NodeIndexFileName)) return services;
  run.Line();
  run.Line("Checking IDX file to match: " + std::string(back));
  run.Line();
  const auto entry = FindEntryByKey(run.host, back);
  if (!entry) return services;
  services.Matched = true;
  services.P = entry->Programming;
  services.R = entry->Receipts;
  services.A = entry->Alarm;
  services.S = entry->Status;
  services.X = entry->Extended;
  services.ExtendedCommand = entry->ExtendedCommand;
  return services;
}

}  // namespace talvo::extended
