#pragma once
// What the TALVOARC tests share: a temporary Kivran area with the mailer's
// TALVO.OVR and KIVRAN.CFG, library slots and archive files written by name,
// and the program run on the virtual console with a recording command
// interpreter.

#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "archive/program.h"
#include "core/scramble.h"
#include "core/text.h"
#include "platform/exit.h"
#include "platform/testing/fake_host.h"
#include "tests/support/test_support.h"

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

class ArchiveTest : public test::TempDirTest {
 protected:
  ArchiveTest() : area(AreaOf(temp_.path())), directory(area + "ARCHIVE") {
    console.WhenKeysRunOut([this](VirtualConsole&) {
      if (answers_.empty()) return;
      const auto answer = std::move(answers_.front());
      answers_.pop_front();
      answer();
    });
    test::WriteFile("TALVO.OVR", "");
    test::WriteFile("KIVRAN.CFG", test::CrLfLines({ScrambleLine("FLASHAREA " + area),
                                                   ScrambleLine("SYSOP Ann Berg")}));
  }

  // The temporary directory, named the DOS way, with its "\".
  static std::string AreaOf(const std::string& hostPath) {
    std::string dos = hostPath;
    for (char& c : dos)
      if (c == '/') c = '\\';
    return UpperCase(dos) + "\\";
  }

  void Slot(const std::string& name, const Lines& lines) {
    test::WriteFile(name, test::CrLfLines(lines));
  }
  // Archive files n.MSG, each a message whose subject names its number.
  void Archived(const std::vector<long>& numbers) {
    test::MakeDirectories("ARCHIVE");
    for (const long n : numbers)
      test::WriteFile("ARCHIVE/" + std::to_string(n) + ".MSG",
                      test::CrLfLines(LibraryMessage("NUMBER " + std::to_string(n), false)));
  }
  std::string Read(const std::string& name) const { return test::ReadFile(name); }
  bool Exists(const std::string& name) const { return test::FileExists(name); }
  // The archive's file names, in byte order.
  Lines ArchiveNames() const { return test::ListDirectory("ARCHIVE"); }

  int Run(const Lines& args) { return RunOn(host.fs, args); }
  int RunOn(FileSystem& fs, const Lines& args) {
    Host other{fs, fake.console, fake.clock, fake.env, fake.commands};
    return RunProgram([&] { return Run(other, args); });
  }
  static int Run(Host& on, const Lines& args) { return archive::Run(on, args); }

  // Something to do the next time the program wants a key and none is
  // queued: look at the screen, queue the keys that answer it.
  void WhenAsked(std::function<void()> answer) { answers_.push_back(std::move(answer)); }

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

  FakeHost fake;
  Host& host = fake.host();
  VirtualConsole& console = fake.console;
  const std::string area;       // "\TMP\TALVO-TEST-XXXXXX\"
  const std::string directory;  // area + "ARCHIVE"

 private:
  std::deque<std::function<void()>> answers_;
};

}  // namespace talvo::archive
