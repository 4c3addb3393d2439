#include "remote/caller_names.h"

#include "core/outside_names.h"

namespace talvo::remote {

// The node's one rule for names from outside decides; TALVORM answers a
// refusal with its own line.

bool MayReadFromCaller(Session& s, std::string_view name) {
  if (s.run().Trusted) return true;
  return !CheckNameToRead(s.host(), s.config().FlashArea, name).has_value();
}

bool MayWriteForCaller(Session& s, std::string_view name) {
  if (s.run().Trusted) return true;
  return !CheckNameToWrite(s.host(), s.config().FlashArea, name).has_value();
}

}  // namespace talvo::remote
