// What the keys at the reader's prompts do.

#include <string>

#include "archive/export.h"
#include "archive/reader.h"
#include "archive/renumber.h"
#include "core/config.h"
#include "core/node_lock_guard.h"
#include "core/text.h"
#include "platform/command_runner.h"
#include "platform/exit.h"

namespace talvo::archive {

namespace {
// Up to 8 digits, with room for a sign.
constexpr std::size_t JumpAnswerLength = 9;
}  // namespace

bool ArchiveReader::Act(int key) {
  switch (key) {
    case 'F':
    case '+': Forward(); return true;
    case 'B':
    case '-': Backward(); return true;
    case 'D': Delete(); return true;
    case 'E': Export(); return true;
    case '#': Jump(); return true;
    case 'L': LibraryMode(); return true;
    case 'R': Renumber(); return true;
    case 'Q': Quit();
    default: return false;
  }
}

void ArchiveReader::Forward() {
  direction_ = Direction::Forward;
  ++current_;
}

void ArchiveReader::Backward() {
  direction_ = Direction::Backward;
  if (--current_ <= 0) current_ = scan_.highest;
}

void ArchiveReader::Delete() {
  {
    NodeLockGuard lock(host_);
    host_.fs.Delete(CurrentFile());
  }
  Renumber();
  Scan();
  if (direction_ == Direction::Forward) {
    ++current_;
  } else {
    --current_;
  }
}

void ArchiveReader::Export() {
  if (ExportArchivedMessage(host_, kivranArea_, CurrentFile()) == ExportResult::Failed) {
    console_.WriteLine();
    console_.SetForeground(colour::LightRed);
    console_.WriteLine("The message could not be written whole; it was not exported.");
    WaitAfterFailure();
  }
}

void ArchiveReader::Jump() {
  console_.SetForeground(colour::LightRed);
  console_.Write("Jump to which message number: ");
  console_.SetCursorShape(CursorShape::Underline);
  current_ = ParseLongNumber(console_.ReadLine(JumpAnswerLength));
  console_.SetForeground(colour::LightGrey);
}

// The mailer runs through the command interpreter; the lock on the node is
// never held meanwhile. Under the host shell the mailer is looked for as the
// suite's own programs are, and one line says so when it is not there.
void ArchiveReader::LibraryMode() {
  ChangeDirectory(host_, core_, kivranArea_);
  ConfigSettings reloaded;
  LoadConfig(host_, reloaded);
  core_.Config = reloaded;
  console_.SetForeground(colour::LightRed);
  console_.Write("Loading TALVO in the LIBRARY MODE...");
  console_.SetForeground(colour::LightGrey);
  console_.WriteLine();
  if (host_.commands.UsesComspec()) {
    host_.commands.Run("TALVO L");
    return;
  }
  const std::string mailer = host_.commands.FindProgram("TALVO");
  if (mailer.empty()) {
    console_.SetForeground(colour::LightRed);
    console_.WriteLine("TALVO is not in the Kivran area, beside TALVOARC or on PATH.");
    WaitAfterFailure();
    return;
  }
  host_.commands.Run(ShellQuote(mailer) + " L");
}

void ArchiveReader::Renumber() {
  if (!RenumberArchive(host_, directory_, scan_)) WaitAfterFailure();
  if (scan_.Empty()) End();
}

void ArchiveReader::Quit() {
  const bool whole = RenumberArchive(host_, directory_, scan_);
  if (!whole) WaitAfterFailure();
  console_.ClearScreen();
  console_.SetCursorShape(CursorShape::Underline);
  EndProgram(whole ? exitCode_ : 1);
}

}  // namespace talvo::archive
