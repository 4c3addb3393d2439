#include "compress/talvopac.h"

#include "compress/control_file.h"
#include "compress/pack_node.h"
#include "compress/pack_run.h"
#include "compress/unpack_inbound.h"

namespace talvo {

int RunTalvopac(Host& host) {
  PackRun run{host};
  run.startDirectory = host.fs.CurrentDirectory();
  run.Line();
  run.Line("TALVO V.E.L.D.O. Mail Compression Utility - Version " + std::string(TalvopacVersion));
  run.Line();

  auto control = host.fs.OpenText(ControlFileName);
  if (!control) {
    run.Line();
    run.Line("Unable to locate/open TALVOPAC.CTL - aborting.");
    return 1;
  }
  if (!ReadControlHeader(run, *control)) {
    control.reset();
    run.Line();
    run.Line("No INBOUND area declared in TALVOPAC.CTL - aborting.");
    return 1;
  }
  std::string line;
  while (control->ReadLine(line))
    if (const auto node = ParseNodeLine(line)) PackNode(run, *node);
  control.reset();

  UnpackInboundPackets(run);
  run.Line("Done.");
  run.Line();
  return run.unknownMethod ? 1 : 0;
}

}  // namespace talvo
