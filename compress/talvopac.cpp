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
  // The packet's flow line is a DOS path like every other line there.
  run.startDirectoryText = host.fs.DosPathOf(run.startDirectory);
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
  // Packets unpacked where the node's own files lie could replace them (its
  // control files, its outbound mail).
  if (host.fs.SameDirectory(run.inboundDirectory, "")) {
    control.reset();
    run.Line();
    run.Line("The INBOUND area of TALVOPAC.CTL is the directory TALVOPAC runs in - aborting.");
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
