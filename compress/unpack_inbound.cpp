#include "compress/unpack_inbound.h"

#include "core/text.h"
#include "platform/dos_path.h"

namespace talvo::compress {

namespace {

// The archiver runs inside the inbound directory, so a packet named relative
// to the start directory is named from there.
std::string PacketPath(const PackRun& run, const std::string& name) {
  const DosPathParts parts = SplitDosPath(run.inboundArea);
  if (parts.drive == 0 && !parts.rooted) return run.StartDirectoryPath(run.inboundArea + name);
  return run.inboundArea + name;
}

void UnpackPacket(PackRun& run, const CompressMethod& method, const std::string& name) {
  FileSystem& fs = run.host.fs;
  const std::string path = PacketPath(run, name);
  const std::string command = FillTemplate(method.UnpackTemplate, "[1]", run.Splice(path));
  run.Line("Located inbound packet.");
  run.Line("Executing: " + command);
  // Unpacked anywhere else, a packet could overwrite the node's own files.
  if (!fs.ChangeDirectory(run.inboundDirectory)) {
    run.Line("Unable to change into " + run.inboundDirectory + "; packet left in place.");
    return;
  }
  const bool unpacked = run.host.commands.Run(command) == 0;
  fs.ChangeDirectory(run.startDirectory);
  if (!unpacked) {
    // The archivers set a refused packet aside under a name that is not
    // unpacked again, and say why.
    if (!fs.FileExists(path) && !fs.IsSymbolicLink(path))
      run.Line("Unpacking refused; packet set aside: " + path);
    else
      run.Line("Unpacking failed; packet left in place: " + path);
    return;
  }
  run.Line("Deleting : " + path);
  fs.Delete(path);
}

}  // namespace

void UnpackInboundPackets(PackRun& run) {
  run.Line("Checking inbound area for packets.");
  for (const CompressMethod& method : run.methods) {
    if (method.Letter == ' ' || method.UnpackTemplate.empty()) continue;
    const std::string pattern = run.inboundArea + "*.TV" + method.Letter;
    // A link in the inbound area may lead to any file: it is passed over.
    for (const FoundEntry& entry : run.host.fs.Search(pattern, SearchKind::AnyAttributes))
      if (!entry.isDirectory && !entry.isLink) UnpackPacket(run, method, entry.name);
  }
}

}  // namespace talvo::compress
