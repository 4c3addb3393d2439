#include "remote/caller_names.h"

#include "core/outside_names.h"
#include "core/text.h"

namespace talvo::remote {

// The node's one rule for names from outside decides; TALVORM answers a
// refusal with its own line.

bool MayReadFromCaller(Session& s, std::string_view name) {
  if (s.run().Trusted) return true;
  return !CheckNameToRead(s.host(), s.config().FlashArea, name).has_value();
}

bool MayWriteForCaller(Session& s, std::string_view name) {
  if (s.run().Trusted) return true;
  // A node's request file lists the files asked of it; a message written
  // there would ask the node for every word of it.
  const std::string upper = UpperCase(name);
  if (upper.ends_with(".REQ") || upper == "HLO.TMP") return false;
  return !CheckNameToWrite(s.host(), s.config().FlashArea, name).has_value();
}

}  // namespace talvo::remote
