#pragma once
// A command runner for tests: records every command instead of running it.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/command_runner.h"

namespace talvo {

class RecordingCommandRunner : public CommandRunner {
 public:
  // Every command text passed to Run, in order.
  const std::vector<std::string>& commands() const { return commands_; }
  int shellsRun() const { return shellsRun_; }
  // Commands and shells started while the node lock was held: none may be.
  int runsUnderNodeLock() const { return runsUnderNodeLock_; }
  void Clear() {
    commands_.clear();
    withoutShell_.clear();
    shellsRun_ = 0;
    runsUnderNodeLock_ = 0;
  }

  // The exit code Run and RunShell return.
  void SetExitCode(int code) { exitCode_ = code; }
  // Something to do in place of each command (say, create the file an
  // archiver would); its result is the exit code.
  void SetAction(std::function<int(std::string_view command)> action) {
    action_ = std::move(action);
  }
  // Splicing: the COMSPEC form (text unchanged) by default; SetUsesComspec(false)
  // without a splice function quotes the text as /bin/sh would.
  void SetUsesComspec(bool usesComspec) { usesComspec_ = usesComspec; }
  void SetSplice(std::function<std::string(std::string_view)> splice) {
    splice_ = std::move(splice);
  }
  // FindProgram answers from this map (keys: upper-case DOS names); a name
  // ending in ".EXE" or ".COM" also finds the entry without the extension.
  void SetProgram(std::string_view dosName, const std::string& hostPath);

  int Run(std::string_view commandText) override;
  // Recorded among the commands, and in runsWithoutShell() with its variable.
  int RunWithoutShell(std::string_view commandText, std::string_view variable) override;
  const std::vector<std::string>& runsWithoutShell() const { return withoutShell_; }
  bool UsesComspec() override { return usesComspec_; }
  std::string SplicePath(std::string_view dosPath) override;
  int RunShell() override;
  std::string FindProgram(std::string_view dosName) override;

 private:
  std::vector<std::string> commands_;
  std::vector<std::string> withoutShell_;  // "variable: command"
  int shellsRun_ = 0;
  int runsUnderNodeLock_ = 0;
  int exitCode_ = 0;
  bool usesComspec_ = true;
  std::function<int(std::string_view)> action_;
  std::function<std::string(std::string_view)> splice_;
  std::map<std::string, std::string> programs_;
};

}  // namespace talvo
