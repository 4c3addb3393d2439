#pragma once
// Fault tests of the programs that rewrite files: node areas whose messages
// each carry their own id, so that after a run that was killed, or that met a
// full disk, every copy of a message can be found and told whole or broken.

#include <gtest/gtest.h>
#include <sys/mount.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/scramble.h"
#include "tests/support/test_support.h"

namespace talvo::test {

// The lines of a file, CR LF or LF ended; cut is set when the last line has
// no line end (a file written half).
struct FileLines {
  std::vector<std::string> lines;
  bool cut = false;
};

inline FileLines SplitFileLines(std::string_view bytes) {
  FileLines result;
  std::size_t start = 0;
  while (start < bytes.size()) {
    const std::size_t end = bytes.find('\n', start);
    if (end == std::string_view::npos) {
      result.lines.emplace_back(bytes.substr(start));
      result.cut = true;
      break;
    }
    std::string line(bytes.substr(start, end - start));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    result.lines.push_back(std::move(line));
    start = end + 1;
  }
  return result;
}

inline std::string UpperText(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

// A conference tag line, "[CON]" in either case and a node's identity.
inline bool IsTagLine(const std::string& line) {
  return line.size() >= 5 && UpperText(line.substr(0, 5)) == "[CON]";
}

inline bool EndsWithText(const std::string& text, std::string_view end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The lines of test message id: a header that names it, a body of the given
// number of lines and a last line, each holding the id.
inline std::vector<std::string> FaultMessage(const std::string& id, int bodyLines) {
  std::vector<std::string> lines{"FLASH MESSAGE FOR --> SYSOP", "Subj: " + id};
  for (int n = 1; n <= bodyLines; ++n)
    lines.push_back(id + " body line " + std::to_string(n) + " of the message, written out");
  lines.push_back("--* " + id + " last line");
  return lines;
}

// The messages of the test and what a scan of the files found of them.
class MessageCensus {
 public:
  void Expect(const std::string& id, std::vector<std::string> lines) {
    expected_[id] = std::move(lines);
  }

  // Reads a file of messages joined by lines that hold "[END]". Each part must
  // be a whole message of the test ("[CON]" tag lines aside). A library file
  // or slot ends its last message with such a line (terminated); a message
  // file of the Kivran area does not.
  void Scan(const std::string& hostPath, const std::string& place, bool terminated = false) {
    const FileLines file = SplitFileLines(ReadFile(hostPath));
    if (file.cut) faults_.push_back(place + ": last line without its line end");
    std::vector<std::string> part;
    for (const std::string& line : file.lines) {
      if (line.find("[END]") != std::string::npos) {
        TakePart(part, place);
        part.clear();
      } else {
        part.push_back(line);
      }
    }
    if (!part.empty() || !terminated) TakePart(part, place);
  }

  // Forgets what earlier scans found; the messages stay expected.
  void ClearScan() {
    places_.clear();
    faults_.clear();
  }

  int Copies(const std::string& id) const {
    const auto found = places_.find(id);
    return found == places_.end() ? 0 : static_cast<int>(found->second.size());
  }
  const std::vector<std::string>& Places(const std::string& id) const {
    static const std::vector<std::string> none;
    const auto found = places_.find(id);
    return found == places_.end() ? none : found->second;
  }
  // Broken or foreign parts of the files scanned.
  const std::vector<std::string>& Faults() const { return faults_; }
  const std::map<std::string, std::vector<std::string>>& Expected() const { return expected_; }

 private:
  void TakePart(const std::vector<std::string>& part, const std::string& place) {
    std::vector<std::string> text;
    std::string id;
    for (const std::string& line : part) {
      if (IsTagLine(line)) continue;
      if (line.rfind("Subj: ", 0) == 0 && id.empty()) id = line.substr(6);
      text.push_back(line);
    }
    const auto expected = expected_.find(id);
    if (expected == expected_.end()) {
      faults_.push_back(place + ": a part that is no message of the test (" +
                        std::to_string(part.size()) + " lines)");
    } else if (expected->second != text) {
      faults_.push_back(place + ": a broken copy of " + id + " (" + std::to_string(text.size()) +
                        " of " + std::to_string(expected->second.size()) + " lines)");
    } else {
      places_[id].push_back(place);
    }
  }

  std::map<std::string, std::vector<std::string>> expected_;
  std::map<std::string, std::vector<std::string>> places_;
  std::vector<std::string> faults_;
};

// The hidden temporary files that replacements broken off leave behind.
inline int LeftTemporaries(const std::string& directory) {
  int count = 0;
  for (const std::string& name : ListDirectory(directory))
    if (name[0] == '.' && EndsWithText(name, ".tmp")) ++count;
  return count;
}

// A node (12/345) under a root directory that is its drive C:, with the
// Kivran area C:\KIVRAN\ and the inbound area C:\INBOUND\.
class FaultNode {
 public:
  static constexpr const char* Area = "C:\\KIVRAN\\";

  explicit FaultNode(std::string root) : root_(std::move(root)) {
    MakeDirectories(Kivran(""));
    MakeDirectories(Inbound(""));
    std::string config;
    for (const char* line : {"SYSTEM Harbour Point", "SYSOP Ann Sysop", "NET 12", "NODE 345",
                             "FLASHAREA C:\\KIVRAN\\", "INBOUND C:\\INBOUND\\"})
      config += ScrambleLine(line) + "\r\n";
    WriteFile(Kivran("KIVRAN.CFG"), config);
  }

  const std::string& root() const { return root_; }
  std::string Kivran(std::string_view name) const { return root_ + "/KIVRAN/" + std::string(name); }
  std::string Inbound(std::string_view name) const {
    return root_ + "/INBOUND/" + std::string(name);
  }
  // The path a flow file lists for a file of the Kivran area.
  static std::string Listed(const std::string& name) { return Area + name; }

  RunOptions Options(std::vector<std::string> arguments = {}, std::string input = "") const {
    RunOptions options;
    options.arguments = std::move(arguments);
    options.workingDirectory = Kivran("");
    options.setEnvironment["TALVO_DRIVE_C"] = root_;
    options.unsetEnvironment.push_back("COMSPEC");
    options.input = std::move(input);
    return options;
  }

  // Names of the Kivran area's message files (.FLS, .HLO) that their node's
  // flow file does not list.
  std::vector<std::string> UnlistedMessageFiles() const {
    std::vector<std::string> unlisted;
    for (const std::string& name : ListDirectory(Kivran(""))) {
      const std::string upper = UpperText(name);
      if (!EndsWithText(upper, ".FLS") && !EndsWithText(upper, ".HLO")) continue;
      const std::string flow = Kivran(upper.substr(0, upper.size() - 4) + ".FLO");
      bool listed = false;
      if (FileExists(flow))
        for (const std::string& line : SplitFileLines(ReadFile(flow)).lines)
          listed = listed || UpperText(line) == Listed(upper);
      if (!listed) unlisted.push_back(upper);
    }
    return unlisted;
  }

  // Lines of the flow files that name a message file of the Kivran area that
  // is not there, as "NAME.FLO: line".
  std::vector<std::string> ListedButMissing() const {
    std::vector<std::string> missing;
    const std::string area = Area;
    for (const std::string& name : ListDirectory(Kivran(""))) {
      if (!EndsWithText(UpperText(name), ".FLO")) continue;
      for (const std::string& line : SplitFileLines(ReadFile(Kivran(name))).lines) {
        const std::string upper = UpperText(line);
        if (upper.rfind(area, 0) != 0) continue;
        if (!EndsWithText(upper, ".FLS") && !EndsWithText(upper, ".HLO")) continue;
        if (!FileExists(Kivran(upper.substr(area.size())))) missing.push_back(name + ": " + line);
      }
    }
    return missing;
  }

 private:
  std::string root_;
};

// Writes a test message file and registers its messages.
inline void WriteMessages(MessageCensus& census, const std::string& hostPath,
                          const std::vector<std::pair<std::string, int>>& messages,
                          std::string_view separator = "[END]") {
  std::vector<std::string> lines;
  for (const auto& [id, body] : messages) {
    if (!lines.empty()) lines.emplace_back(separator);
    const std::vector<std::string> message = FaultMessage(id, body);
    census.Expect(id, message);
    lines.insert(lines.end(), message.begin(), message.end());
  }
  WriteFile(hostPath, CrLfLines(lines));
}

// A tmpfs of the given size mounted for a test: a disk that really fills up,
// and one without the cost of syncs. Mounting needs root; Mounted() is false
// where it is not allowed.
class SmallFileSystem {
 public:
  SmallFileSystem(const std::string& directory, std::uint64_t bytes) : directory_(directory) {
    MakeDirectories(directory);
    const std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
    mounted_ = ::mount("tmpfs", directory.c_str(), "tmpfs", 0, options.c_str()) == 0;
  }
  ~SmallFileSystem() {
    if (mounted_) ::umount2(directory_.c_str(), MNT_DETACH);
  }
  SmallFileSystem(const SmallFileSystem&) = delete;
  SmallFileSystem& operator=(const SmallFileSystem&) = delete;
  bool Mounted() const { return mounted_; }

 private:
  std::string directory_;
  bool mounted_ = false;
};

// Milliseconds a call takes.
template <typename Call>
int MillisecondsOf(Call call) {
  const auto start = std::chrono::steady_clock::now();
  call();
  return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(
                              std::chrono::steady_clock::now() - start)
                              .count());
}

}  // namespace talvo::test
