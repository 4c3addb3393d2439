#pragma once
// What the parts of one TALVOEX run share: the host, the core state with the
// configuration and the log, the services the command line asks for and the
// authorised command prefixes.

#include <string>
#include <string_view>
#include <vector>

#include "core/core_start.h"
#include "platform/host.h"

namespace talvo::extended {

// The letters of the first argument, in either case and any order.
struct ServiceLetters {
  bool Alarm = false;        // A: sound the alarm once at start
  bool Receipts = false;     // R: receipts for senders marked [R]
  bool Programming = false;  // P: remote programming for senders marked [P]
};

ServiceLetters ParseServiceLetters(std::string_view firstArgument);

// Up to 100 command prefixes, upper case, at most 40 characters each.
using RemoteCommandList = std::vector<std::string>;

struct ExtendedRun {
  Host& host;
  CoreState core;
  ServiceLetters letters;
  RemoteCommandList commands;

  const ConfigSettings& config() const { return core.Config; }
  void Write(std::string_view text) const { host.console.Write(text); }
  void Line(std::string_view text = {}) const { host.console.WriteLine(text); }
  void Log(std::string_view text) { WriteLog(host, core, text); }
  // An empty line in TALVO.LOG, which parts one run from the next.
  void LogBreak();
};

}  // namespace talvo::extended
