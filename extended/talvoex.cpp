#include "core/core_start.h"
#include "core/fatal.h"
#include "core/node_files.h"
#include "core/program_info.h"
#include "extended/alarm.h"
#include "extended/extended_run.h"
#include "extended/found_messages.h"
#include "extended/program.h"
#include "extended/remote_commands.h"
#include "extended/serve_message.h"
#include "platform/file_system.h"

namespace talvo::extended {

namespace {

void WriteUsage(ExtendedRun& run) {
  run.Line("No command line arguments given!      ");
  run.Line();
  run.Line("P .....  Remote Programming Authorized");
  run.Line("R .....  Receipt Mail Processing.");
  run.Line("A .....  Special alarm sound.");
  run.Line();
  run.Line("Markers: [R] ..... Receipt authorized.");
  run.Line("         [A] ..... Special alarm authorized.");
  run.Line("         [S] ..... Include latest activty status in receipt.");
  run.Line("         [X] ..... Extended services marked by { and }.");
  run.Line();
  run.Line("         Markers are placed in the KIVRAN.IDX support file. ");
  run.Line();
}

}  // namespace

int Run(Host& host, const std::vector<std::string>& args) {
  ExtendedRun run{host, {}, {}, {}};
  CheckMailerDirectory(host);
  StartCore(host, run.core, ConfigReaderBuild::WithoutLibraryCommands);
  run.commands = LoadRemoteCommandList(host);
  // Receipts and message names are formed by appending to the areas; the
  // area rule may have given the Kivran area the inbound area's text.
  ConfigSettings& config = run.core.Config;
  config.InboundArea = AreaPrefix(config.InboundArea, std::string::npos);
  config.FlashArea = AreaPrefix(config.FlashArea, std::string::npos);

  WriteTitleBanner(host.console, "Extended Message Utilities");
  if (args.empty()) {
    WriteUsage(run);
    return 1;
  }
  run.letters = ParseServiceLetters(args[0]);
  // The Kivran area's own outbound mail holds what callers wrote, their Back
  // lines and command lines too: it must never be served as arrived mail.
  if (AreasAreOne(host, config.FlashArea, config.InboundArea))
    FatalError(host, "TALVO Area and Inbound Area CANNOT be the same!");

  run.Line("Using TALVO Inbound Area   : " + run.config().InboundArea);
  run.Line("Remote Programming Commands: " + std::to_string(run.commands.size()));
  run.Line();

  // The table holds 20 names; a fuller inbound area is served 20 at a time.
  const std::vector<std::string> messages = FindInboundMessages(run);
  std::size_t next = 0;
  std::vector<std::string> table = NextFoundMessageTable(run, messages, next);
  if (run.letters.Alarm) SoundAlarm(host, run.config());
  if (run.letters.Receipts || run.letters.Programming) {
    for (;;) {
      for (const std::string& message : table) ServeMessage(run, message);
      if (next >= messages.size()) break;
      run.Line();
      table = NextFoundMessageTable(run, messages, next);
    }
  }
  run.LogBreak();
  return 0;
}

}  // namespace talvo::extended
