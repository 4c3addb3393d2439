#pragma once
// What the parts of one TALVOPAC run share.

#include <string>
#include <string_view>

#include "compress/compress_methods.h"
#include "platform/host.h"

namespace talvo::compress {

struct PackRun {
  explicit PackRun(Host& h) : host(h) {}

  Host& host;
  CompressMethodTable methods = BuiltInCompressMethods();
  std::string startDirectory;  // where the run began: the outbound files and the packets
  std::string startDirectoryText;  // the same as the flow files name it: "C:\\KIVRAN"
  std::string inboundArea;     // from TALVOPAC.CTL, ending in "\"
  std::string inboundDirectory;  // the same without the final "\", to change into
  // A node line named a method that is not in the table: the run ends with
  // exit code 1 once every node and the inbound area are done.
  bool unknownMethod = false;

  void Write(std::string_view text) const { host.console.Write(text); }
  void Line(std::string_view text = {}) const { host.console.WriteLine(text); }
  // Text spliced into an archiver command: a file name from outside the
  // program must not change what the command does.
  std::string Splice(std::string_view path) const { return host.commands.SplicePath(path); }
  // The path of a file of the start directory as the flow file records it.
  std::string StartDirectoryPath(std::string_view name) const;
};

}  // namespace talvo::compress
