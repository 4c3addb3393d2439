#include "utils/outbound_names.h"

#include "core/flash_message.h"
#include "core/node_address.h"

namespace talvo::utils {

std::optional<std::string> AddressedNode(const UtilityRun& run) {
  if (run.Arg(2).empty()) return std::nullopt;
  std::string base = OutboundBaseName(run.Arg(2));
  if (!IsValidBaseName(base)) {
    run.Line("  Invalid poll address!  ");
    return std::nullopt;
  }
  return base;
}

std::string UtilityDateText(const UtilityRun& run) {
  return FormatDateText(run.host.clock.Now(), UpperCaseMonths);
}

std::string UtilitySenderLine(const UtilityRun& run) {
  return "From: " + run.config.SysopName + " at " + run.config.NetText + "/" + run.config.NodeText;
}

bool WriteWholeMessage(const UtilityRun& run, const std::string& messageFile,
                       const std::function<void(FileWriter&)>& write) {
  FileSystem& fs = run.host.fs;
  if (auto message = fs.Replace(messageFile)) {
    write(*message);
    if (message->Commit()) return true;
  }
  fs.Delete(messageFile);
  return false;
}

}  // namespace talvo::utils
