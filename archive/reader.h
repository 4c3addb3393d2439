#pragma once
// The full-screen reader over the archive: one message at a time under its
// heading, 23 lines to a page, with a prompt after each page and at the end
// of the message. At the prompt the operator moves forward or back, jumps to
// a number, deletes or exports the message, renumbers the archive, starts
// the mailer in its library mode, or quits.
//
// Moves pass over missing numbers in their direction and wrap at both ends.
// The reader ends the program (EndProgram) when the archive is empty and on
// Q, with the exit code it was given.

#include <string>
#include <vector>

#include "archive/archive_files.h"
#include "core/core_start.h"
#include "platform/host.h"

namespace talvo::archive {

class ArchiveReader {
 public:
  ArchiveReader(Host& host, CoreState& core, std::string kivranArea, std::string archiveDirectory,
                int exitCode)
      : host_(host),
        console_(host.console),
        core_(core),
        kivranArea_(std::move(kivranArea)),
        directory_(std::move(archiveDirectory)),
        exitCode_(exitCode) {}

  [[noreturn]] void Run();

  // Lines of a message between the heading and the first prompt, and
  // between two prompts.
  static constexpr int PageLines = 23;

 private:
  enum class Direction { Forward, Backward };

  // reader.cpp
  void Scan();
  [[noreturn]] void End();
  // The current number does not open: the next one in the direction.
  void PassOverMissing();
  bool ReadMessage(std::vector<std::string>& lines);
  void ShowMessage(const std::vector<std::string>& lines);
  std::string CurrentFile() const { return ArchiveFileName(directory_, current_); }

  // reader_prompt.cpp
  // Shows the prompt in colour 12 at the cursor, waits for a key and erases
  // the prompt again. Returns the key upper-cased; 0 for an extended key.
  int Prompt(bool atEnd);
  void WaitAfterFailure();

  // reader_keys.cpp
  // Acts on a key at a prompt; false when the key is not one of the
  // reader's, so that the message goes on.
  bool Act(int key);
  void Forward();
  void Backward();
  void Delete();
  void Export();
  void Jump();
  void LibraryMode();
  void Renumber();
  [[noreturn]] void Quit();

  Host& host_;
  Console& console_;
  CoreState& core_;
  const std::string kivranArea_;
  const std::string directory_;
  const int exitCode_;
  ArchiveScan scan_;
  long current_ = 1;
  Direction direction_ = Direction::Forward;
  int linesShown_ = 0;
  // Numbers that did not open in a row, to notice files gone since the scan.
  long misses_ = 0;
  int rescans_ = 0;
};

}  // namespace talvo::archive
