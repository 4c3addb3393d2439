#pragma once
// Unpacking the packets that have arrived in the inbound area: each packet of
// a known method is unpacked inside the inbound directory, then deleted. A
// packet whose unpacking did not succeed stays where it is, for another try
// or a look by the sysop.

#include "compress/pack_run.h"

namespace talvo::compress {

void UnpackInboundPackets(PackRun& run);

}  // namespace talvo::compress
