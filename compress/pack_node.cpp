#include "compress/pack_node.h"

#include <set>
#include <utility>
#include <vector>

#include "core/node_files.h"
#include "core/node_lock_guard.h"
#include "core/outbound_files.h"
#include "core/text.h"

namespace talvo::compress {

namespace {

constexpr std::size_t NameLength = 15;

// TALVOPAC runs in the Kivran area and names the files there.
struct PackedFiles {
  std::string flow;     // 00120034.FLO
  std::string message;  // 00120034.FLS
  std::string held;     // 00120034.HLO
  std::string packet;   // 00120034.TVP
};

PackedFiles FilesOf(const NodeLine& node) {
  const NodeFiles files{"", node.NodeName};
  return {Cut(files.Flow(), NameLength), Cut(files.Message(), NameLength),
          Cut(files.Held(), NameLength), ""};
}

// Runs one archiver command; true when it reports success.
bool RunArchiver(PackRun& run, const std::string& command) {
  run.Line("Executing: " + command);
  return run.host.commands.Run(command) == 0;
}

std::string PackCommand(PackRun& run, const CompressMethod& method, const std::string& packet,
                        const std::string& files) {
  return FillTemplate(FillTemplate(method.PackTemplate, "[1]", run.Splice(packet)), "[2]", files);
}

// Lines that name no file to pack: earlier packets and files the mailer
// marked bad are not packed again, and empty lines and lines of one
// character carry no file. They leave the flow file with the packing.
bool PassedOver(const std::string& line) {
  return Contains(line, ".TV") || Contains(line, ".BAD") || line.size() < 2;
}

// Packs the listed files (archivers run without the node lock, so another
// program may list more files meanwhile); returns the lines of the files now
// in the packet.
std::multiset<std::string> PackListedFiles(PackRun& run, TextReader& flow,
                                           const CompressMethod& method,
                                           const std::string& packet) {
  std::vector<std::string> listed;
  std::string text;
  while (flow.ReadLine(text, FlowLineLength)) listed.push_back(UpperCase(text));
  std::multiset<std::string> packed;
  for (const std::string& line : listed) {
    if (PassedOver(line)) continue;
    if (!run.host.fs.FileExists(line)) {
      run.Line("File not found, left in the flow file: " + line);
      continue;
    }
    if (RunArchiver(run, PackCommand(run, method, packet, run.Splice(line))))
      packed.insert(line);
    else
      run.Line("Archiver failed, left in the flow file: " + line);
  }
  return packed;
}

// The flow file lists the packet, then whatever the packet does not hold:
// it is read again under the node lock, so that the lines other programs
// added while the archivers ran stay (a file listed twice, once packed,
// stays listed once). Failures leave it as the packing left it.
void RecordPacket(PackRun& run, const PackedFiles& files, std::multiset<std::string> packed) {
  NodeLockGuard lock(run.host);
  std::vector<std::string> kept;
  if (auto flow = run.host.fs.OpenText(files.flow)) {
    std::string text;
    while (flow->ReadLine(text, FlowLineLength)) {
      const std::string line = UpperCase(text);
      if (PassedOver(line)) continue;
      const auto inPacket = packed.find(line);
      if (inPacket != packed.end())
        packed.erase(inPacket);
      else
        kept.push_back(line);
    }
  }
  auto flow = run.host.fs.Replace(files.flow);
  if (!flow) return;
  flow->WriteLine(run.StartDirectoryPath(files.packet));
  for (const std::string& line : kept) flow->WriteLine(line);
  flow->Commit();
}

}  // namespace

void PackNode(PackRun& run, const NodeLine& node) {
  PackedFiles files = FilesOf(node);
  run.Write("Checking for " + files.flow + " with method " + std::string(1, node.Letter));
  if (run.host.fs.Search(files.flow, SearchKind::AnyAttributes).empty()) {
    run.Write("\r");
    run.host.console.ClearToEndOfLine();
    return;
  }
  run.Line(" - compressing.");
  files.packet = PacketName(files.flow, node.Letter);
  run.Line("Using packet filename -> " + files.packet);
  auto flow = run.host.fs.OpenText(files.flow);
  if (!flow) {
    run.Line("Unable to open FLO file: " + files.flow);
    return;
  }
  const CompressMethod* method = FindCompressMethod(run.methods, node.Letter);
  if (!method || method->PackTemplate.empty()) {
    run.Line("Unrecognized compress method!");
    run.unknownMethod = true;
    return;
  }
  std::multiset<std::string> packed = PackListedFiles(run, *flow, *method, files.packet);
  flow.reset();
  // An empty packet (an archiver that failed on a full disk) holds nothing.
  if (run.host.fs.FileSize(files.packet) <= 0) {
    run.host.fs.Delete(files.packet);
    run.Line("No packet was made; " + files.flow + " is left as it was.");
    return;
  }
  RecordPacket(run, files, std::move(packed));

  // Method A packs no second time.
  if (method == &run.methods[0]) return;
  run.Line();
  run.Line("Checking for updated messages...");
  RunArchiver(run, PackCommand(run, *method, files.packet,
                               run.Splice(files.message) + " " + run.Splice(files.held)));
}

}  // namespace talvo::compress
