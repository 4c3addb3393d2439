#pragma once
// A node for TALVOARC's unit tests: the mailer's TALVO.OVR and KIVRAN.CFG,
// library slots and archive files written by name, the program run on the
// virtual console with a recording command interpreter.

#include <string>
#include <vector>

#include "archive/program.h"
#include "tests/support/node_fixture.h"

namespace talvo::archive {

using Lines = std::vector<std::string>;

// A message of the library; read ones carry the marker on their first line.
inline Lines LibraryMessage(const std::string& subject, bool read) {
  return {std::string("FLASH MESSAGE FOR --> SYSOP") + (read ? "  [READ] " : ""),
          "From: Tom Lind at 12/400",
          "Date: Mar 04, 1991 at 21:15",
          "Subj: " + subject,
          "   ",
          "> quoted words",
          "Text of " + subject,
          "",
          "--* From: Tom Lind   [REMOTE]",
          "  * Pellion 1.45 Mar 04, 1991 at 21:15",
          "[APP]"};
}

class ArchiveTest : public test::NodeTest {
 protected:
  ArchiveTest() : directory(area + "ARCHIVE") {
    WriteFile("TALVO.OVR", "");
    WriteConfig({"FLASHAREA " + area, "SYSOP Ann Berg"});
  }

  // Archive files n.MSG, each a message whose subject names its number.
  void Archived(const std::vector<long>& numbers) {
    MakeDirectories("ARCHIVE");
    for (const long n : numbers)
      WriteLines("ARCHIVE/" + std::to_string(n) + ".MSG",
                 LibraryMessage("NUMBER " + std::to_string(n), false));
  }
  // The archive's file names, in byte order.
  Lines ArchiveNames() const { return ListDirectory("ARCHIVE"); }

  int Run(const Lines& args) { return RunEntry(archive::Run, args); }
  int RunFaulty(const Lines& args) { return RunEntryOn(faultyHost, archive::Run, args); }

  const std::string& Out() const { return fake.console.Transcript(); }
  // The archive files the reader showed, in order, by the numbers in their
  // headings.
  std::vector<long> Shown() const {
    std::vector<long> shown;
    const std::string heading = "Archive File: " + directory + "\\";
    for (std::size_t at = Out().find(heading); at != std::string::npos;
         at = Out().find(heading, at + 1))
      shown.push_back(std::stol(Out().substr(at + heading.size())));
    return shown;
  }

  const std::string directory;  // "C:\KIVRAN\ARCHIVE"
};

}  // namespace talvo::archive
