#include "compress/control_file.h"
#include "compress/pack_node.h"
#include "compress/pack_run.h"
#include "compress/program.h"
#include "compress/unpack_inbound.h"
#include "core/program_info.h"

namespace talvo::compress {

int Run(Host& host, const std::vector<std::string>& args) {
  PackRun run{host};
  run.startDirectory = host.fs.CurrentDirectory();
  WriteTitleBanner(host.console, "Mail Compression Utility");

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

}  // namespace talvo::compress
