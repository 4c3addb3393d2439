// TALVORM's start: the command line, the port, the one session of the node,
// the core start-up, the password, then the main menu until the caller quits.

#include <memory>

#include "core/core_start.h"
#include "core/full_screen.h"
#include "core/node_files.h"
#include "core/text.h"
#include "platform/exit.h"
#include "platform/session_lock.h"
#include "remote/command_line.h"
#include "remote/main_menu.h"
#include "remote/message_entry.h"
#include "remote/program.h"
#include "remote/remote_password.h"
#include "remote/session.h"

namespace talvo::remote {

namespace {

constexpr int ReceiveQueueSize = 512;
constexpr int PortFailureWaitMs = 30000;

// Opens the port at the command-line speed, 8N1, options off, on, off, off,
// off; on failure shows the kit's text and hint, waits and ends.
void OpenPort(Session& session, SerialLine& line) {
  RemoteRun& run = session.run();
  const int port = run.CommandPort;
  int code = line.Open(port, ReceiveQueueSize, TransmitQueueSize, 0, 0);
  if (code == 0) {
    run.PortOpen = true;
    LineRecord record;
    code = line.GetLineRecord(port, record);
    if (code == 0) {
      record.speed = run.CommandSpeed;
      record.parity = 'N';
      record.dataBits = 8;
      record.stopBits = 1;
      record.options = {false, true, false, false, false};
      code = line.SetLineRecord(port, record);
    }
  }
  if (code == 0) return;
  Console& c = session.host().console;
  const LineErrorText error = line.ErrorText(code);
  c.WriteLine("Unable to initialize the port.");
  c.WriteLine("Error : " + error.text);
  c.WriteLine("      : " + error.hint);
  if (run.PortOpen) line.Close(port);
  run.PortOpen = false;
  c.Delay(PortFailureWaitMs);
  session.ExitProgram(1);
}

// One session per node: a second caller is told so and the call ends.
std::unique_ptr<SessionLock> HoldTheNode(Session& session) {
  std::unique_ptr<SessionLock> held;
  if (TakeSessionLock(session.host().fs.CurrentDirectory(), held) == SessionLockResult::Busy) {
    session.Line();
    session.Line(" Sorry, this node is busy with another caller.  Please call again later.");
    LingerForTheCaller(session);
    session.ExitProgram(1);
  }
  return held;
}

}  // namespace

int Run(Host& host, const std::vector<std::string>& args, SerialLine& line) {
  // Without the mailer's file this is not a node: a failure, not a success.
  CheckMailerDirectory(host);
  CoreState core;
  Session session(host, core, line);
  RemoteRun& run = session.run();
  const CommandLine command = ParseCommandLine(args);
  run.KeepPortOpen = command.KeepPortOpen;
  run.LocalMode = command.LocalMode;
  if (run.LocalMode) RequireFullScreen(host.console);  // the operator's screen
  run.CommandSpeed = command.CommandSpeed;
  run.CommandPort = command.CommandPort;
  if (command.HasArguments && (command.CommandSpeed == 0 || command.CommandPort == 0)) {
    host.console.WriteLine("TALVORM baud port");
    session.ExitProgram(1);
  }
  if (!run.LocalMode) {
    OpenPort(session, line);
    core.CloseSerialPort = [&line, &run] {
      if (run.PortOpen) line.Close(run.CommandPort);
      run.PortOpen = false;
    };
  }
  const std::unique_ptr<SessionLock> node = HoldTheNode(session);

  // The core start-up loads the configuration; loading it once more would
  // give the same settings and only undo the area rule.
  StartCore(host, core);
  ConfigSettings& c = core.Config;
  // Message file paths are the Kivran area and a name; the area rule may have
  // given the area the inbound text, which has no final "\".
  c.FlashArea = AreaPrefix(c.FlashArea);
  run.IdleLimit = IdleLimitFor(c.IdleLimitMinutes);
  session.StampDate();
  host.fs.Delete(ScratchFileName);

  // Only the operator at the console and a caller who knows REMOTEPASS may
  // name files outside the node.
  run.Trusted = run.LocalMode;
  if (!run.LocalMode && !c.RemotePassword.empty()) {
    AskRemotePassword(session);
    run.Trusted = true;
  }
  MessageEntry entry(session);
  MainMenu(session, entry);
  return 0;
}

int Run(Host& host, const std::vector<std::string>& args) {
  const std::unique_ptr<SerialLine> line = MakeHostSerialLine(host.env);
  return Run(host, args, *line);
}

}  // namespace talvo::remote
