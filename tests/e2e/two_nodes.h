#pragma once
// Two nodes of the mail system side by side, each on a drive of its own, for
// running the built programs as their sysops would, and a stand-in for the
// mailer that carries the mail of one node to the other:
//
//   A   12/345 Harbour Point (the sample node)   drive C: = <temp>/A
//   B   12/400 Lighthouse Relay, sysop Tom Lind  drive C: = <temp>/B
//
// Each node has its Kivran area C:\KIVRAN\ and its inbound area C:\INBOUND\,
// prepared from KIVRAN.RAW and TALVO.RAW by TALVOSET.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/text.h"
#include "platform/dos_path.h"
#include "platform/file_system.h"
#include "platform/host.h"
#include "platform/posix_directories.h"
#include "tests/support/test_support.h"

namespace talvo::test {

// The lines of a file as the programs read them (CR LF or a lone LF; a
// Ctrl-Z ends the file), however long.
inline std::vector<std::string> FileLines(const std::string& hostPath) {
  std::vector<std::string> lines;
  const std::unique_ptr<TextReader> reader = HostFileSystem().OpenText(hostPath);
  EXPECT_TRUE(reader) << "cannot read " << hostPath;
  std::string line;
  while (reader && reader->ReadLine(line, std::string::npos)) lines.push_back(line);
  return lines;
}

struct Node {
  std::string root;  // the host directory that is the node's drive C:

  std::string Kivran(std::string_view file = "") const {
    return root + "/KIVRAN/" + std::string(file);
  }
  std::string Inbound(std::string_view file = "") const {
    return root + "/INBOUND/" + std::string(file);
  }
  std::string Files(std::string_view file = "") const {
    return root + "/FILES/" + std::string(file);
  }

  // The host file that a path text of this node's programs names.
  std::string HostPath(std::string_view dosPath) const {
    PosixDirectories directories;
    return MapDosPath(
        dosPath, [this](char drive) { return drive == 'C' ? root : std::string(); }, directories);
  }

  // Runs a built program in the Kivran area, as the node runs it: its drive
  // mapped, commands through /bin/sh, the clock at 09:07 on 5 March 1991.
  RunResult Run(std::string_view program, const std::vector<std::string>& arguments = {}) const {
    RunOptions options;
    options.arguments = arguments;
    options.workingDirectory = Kivran();
    options.setEnvironment["TALVO_DRIVE_C"] = root;
    options.unsetEnvironment.push_back("COMSPEC");
    options.fakeTime = true;
    return RunBuiltProgram(program, options);
  }
};

class TwoNodesTest : public TempDirTest {
 protected:
  void SetUp() override {
    TALVO_REQUIRE_FAKETIME();
    const std::string sample = std::string(TALVO_SOURCE_DIR) + "/samples/node";
    std::filesystem::copy(sample, a.root, std::filesystem::copy_options::recursive);
    MakeDirectories(a.Inbound());
    MakeDirectories(a.Files());
    MakeDirectories(b.Kivran());
    MakeDirectories(b.Inbound());
    std::filesystem::copy_file(a.Kivran("TALVO.OVR"), b.Kivran("TALVO.OVR"));

    // B's settings are the sample's with B's name, sysop and address.
    std::vector<std::string> settings;
    for (const std::string& line : FileLines(a.Kivran("KIVRAN.RAW"))) {
      if (line.starts_with("SYSTEM "))
        settings.push_back("SYSTEM Lighthouse Relay");
      else if (line.starts_with("SYSOP "))
        settings.push_back("SYSOP Tom Lind");
      else if (line.starts_with("NODE "))
        settings.push_back("NODE 400");
      else if (line.starts_with("MESSAGELINE "))
        settings.push_back("MESSAGELINE Welcome to the Lighthouse Relay.");
      else
        settings.push_back(line);
    }
    WriteFile(b.Kivran("KIVRAN.RAW"), CrLfLines(settings));
    WriteFile(b.Kivran("TALVO.RAW"),
              CrLfLines({"! The nodes the Lighthouse reaches.",
                         "12400.FLS,1-555-0144;9600 Lighthouse Relay (this node)",
                         "12345.FLS,1-555-0100;2400 Harbour Point [R]",
                         "12401.FLS,1-555-0187;2400 Old Mill Board",
                         "7100.FLS,1-555-0321;19200 Valley Exchange"}));
    for (const Node* node : {&a, &b}) {
      const RunResult setup = node->Run("TALVOSET");
      ASSERT_EQ(setup.exitCode, 0) << Describe(setup);
      ASSERT_TRUE(FileExists(node->Kivran("KIVRAN.CFG"))) << Describe(setup);
    }
  }

  // The mailer's part in a call from one node to the other: for the flow file
  // of each node the call serves, every listed file is moved into the other
  // node's inbound area under its own name, and the flow file is emptied.
  // Held message files (.HLO) are not sent; their lines stay. Returns the
  // names of the files moved, in the order moved.
  std::vector<std::string> Carry(const Node& from, const Node& to,
                                 const std::vector<std::string>& bases) {
    std::vector<std::string> moved;
    std::set<std::string> movedPaths;
    for (const std::string& base : bases) {
      const std::string flow = from.Kivran(base + ".FLO");
      if (!FileExists(flow)) continue;
      std::vector<std::string> kept;
      for (const std::string& line : FileLines(flow)) {
        if (line.size() < 2) continue;  // names no file
        if (UpperCase(line).ends_with(".HLO")) {
          kept.push_back(line);
          continue;
        }
        const std::string path = from.HostPath(line);
        if (!FileExists(path)) {
          // A line repeated in the flow file names a file sent already.
          if (!movedPaths.count(path)) ADD_FAILURE() << flow << " lists " << line << ": not there";
          continue;
        }
        const std::string name = std::filesystem::path(path).filename().string();
        if (FileExists(to.Inbound(name))) {
          ADD_FAILURE() << "carrying " << line << " would overwrite " << to.Inbound(name);
          kept.push_back(line);
          continue;
        }
        std::filesystem::rename(path, to.Inbound(name));
        movedPaths.insert(path);
        moved.push_back(name);
      }
      WriteFile(flow, CrLfLines(kept));
    }
    return moved;
  }

  // Where a text stands at the end: for every file of both nodes that has
  // lines holding it, the file's path below the temporary directory
  // ("B/KIVRAN/7100.FLS") and the number of those lines.
  std::map<std::string, int> Where(std::string_view text) const {
    std::map<std::string, int> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(temp_.path())) {
      if (!entry.is_regular_file()) continue;
      int count = 0;
      for (const std::string& line : FileLines(entry.path().string()))
        if (line.find(text) != std::string::npos) ++count;
      if (count)
        found[std::filesystem::relative(entry.path(), temp_.path()).generic_string()] = count;
    }
    return found;
  }

  Node a{temp_ / "A"};
  Node b{temp_ / "B"};
};

}  // namespace talvo::test
