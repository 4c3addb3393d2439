#pragma once
// What the TALVOLIB tests share: a node, sample messages and library files,
// and answers given when the program waits for a key.

#include <string>
#include <vector>

#include "core/message_library.h"
#include "library/library_utility.h"
#include "library/program.h"
#include "tests/support/node_fixture.h"

namespace talvo::test {

using namespace talvo::library;

using Lines = std::vector<std::string>;

// A message as a caller enters it.
inline Lines SampleMessage(const std::string& from, const std::string& subject,
                           const Lines& body = {"How are the nets?"}) {
  Lines lines{"FLASH MESSAGE FOR --> SYSOP", "From: " + from + " at 12/345", "      Harbour",
              "Date: Mar 05, 1991 at 09:07", "Subj: " + subject, "   "};
  lines.insert(lines.end(), body.begin(), body.end());
  lines.insert(lines.end(), {"", "--* From: " + from + "   [REMOTE]",
                             "  * Pellion 1.45 Mar 05, 1991 at 09:07"});
  return lines;
}

// A library file's bytes: each message followed by the terminator line.
inline std::string LibraryBytes(const std::vector<Lines>& messages) {
  std::string bytes;
  for (const Lines& message : messages) bytes += CrLfLines(message) + "[END]\f\r\n";
  return bytes;
}

class LibraryUtilityTest : public NodeTest {
 protected:
  int Run(const std::vector<std::string>& args) { return RunEntry(library::Run, args); }
  int RunOn(FileSystem& fs, const std::vector<std::string>& args) {
    Host other = fake.HostOn(fs);
    return RunEntryOn(other, library::Run, args);
  }

  // Keeps the screen as it is the next time a key is wanted, then queues keys.
  void SnapshotThenPress(std::string* screen, const std::string& keys) {
    WhenAsked([this, screen, keys] {
      *screen = console.ScreenText();
      console.PushKeys(keys);
    });
  }
};

}  // namespace talvo::test
