#pragma once
// Packing one node's outbound mail: every file its flow file lists goes into
// the node's packet, and the flow file then lists the packet in their place.
//
// An archiver can fail or be missing. A file whose archiver command did not
// succeed, or that does not exist, stays listed in the flow file, so that no
// mail is dropped that the packet does not hold; when no packet came about at
// all, the flow file stays as it was.

#include "compress/control_file.h"
#include "compress/pack_run.h"

namespace talvo::compress {

void PackNode(PackRun& run, const NodeLine& node);

}  // namespace talvo::compress
