#include "utils/outside_arguments.h"

#include "core/outside_names.h"

namespace talvo::utils {

namespace {

bool Allowed(const UtilityRun& run, std::string_view name,
             const std::optional<OutsideRefusal>& refusal) {
  if (!refusal) return true;
  run.Line(RefusalLine(*refusal, name));
  return false;
}

}  // namespace

bool MayReadArgument(const UtilityRun& run, std::string_view name) {
  if (!RunsFromRemoteProgramming(run.host)) return true;
  return Allowed(run, name, CheckNameToRead(run.host, run.config.FlashArea, name));
}

bool MayWriteArgument(const UtilityRun& run, std::string_view name) {
  if (!RunsFromRemoteProgramming(run.host)) return true;
  return Allowed(run, name, CheckNameToWrite(run.host, run.config.FlashArea, name));
}

}  // namespace talvo::utils
