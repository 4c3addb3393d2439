#include <string>

#include "archive/archive_files.h"
#include "archive/archive_messages.h"
#include "archive/program.h"
#include "archive/reader.h"
#include "core/core_start.h"
#include "core/full_screen.h"
#include "core/node_files.h"
#include "core/program_info.h"
#include "platform/exit.h"
#include "platform/file_system.h"

namespace talvo::archive {

int Run(Host& host, const std::vector<std::string>& args) {
  Console& console = host.console;
  if (!args.empty()) RequireFullScreen(console);  // the reader follows
  // Outside the mailer's directory: exit code 1 (core start-up).
  CheckMailerDirectory(host);
  WriteTitleBanner(console, "Message Archive Utility");
  if (args.empty()) {
    console.WriteLine("Use: TALVOARC R to archive and read messages.");
    console.WriteLine();
  }
  CoreState core;
  StartCore(host, core);
  const std::string area = AreaPrefix(core.Config.FlashArea);
  ChangeDirectory(host, core, area);

  const std::string directory = ArchiveDirectoryOf(area);
  console.WriteLine("Archive Directory: " + directory);
  host.fs.MakeDirectory(directory);

  console.SetCursorShape(CursorShape::Hidden);
  const ArchivingResult archived = ArchiveReadMessages(host, area, directory);
  console.SetCursorShape(CursorShape::Underline);
  console.WriteLine("Archival complete.");
  // Messages that had to stay in the library are a failure of the run.
  const int exitCode = archived.failed > 0 ? 1 : 0;

  console.DiscardWaitingKeys();
  if (!args.empty()) ArchiveReader(host, core, area, directory, exitCode).Run();
  return exitCode;
}

}  // namespace talvo::archive
