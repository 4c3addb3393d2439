#include "platform/testing/recording_command_runner.h"

#include "platform/node_lock.h"

namespace talvo {

namespace {

std::string Upper(std::string_view text) {
  std::string upper(text);
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return upper;
}

}  // namespace

void RecordingCommandRunner::SetProgram(std::string_view dosName, const std::string& hostPath) {
  programs_[Upper(dosName)] = hostPath;
}

int RecordingCommandRunner::Run(std::string_view commandText) {
  commands_.emplace_back(commandText);
  if (HostNodeLock().Held()) ++runsUnderNodeLock_;
  return action_ ? action_(commandText) : exitCode_;
}

int RecordingCommandRunner::RunWithoutShell(std::string_view commandText,
                                            std::string_view variable) {
  withoutShell_.push_back(std::string(variable) + ": " + std::string(commandText));
  return Run(commandText);
}

std::string RecordingCommandRunner::SplicePath(std::string_view dosPath) {
  if (splice_) return splice_(dosPath);
  if (usesComspec_) return std::string(dosPath);
  return ShellQuote(dosPath);
}

int RecordingCommandRunner::RunShell() {
  if (HostNodeLock().Held()) ++runsUnderNodeLock_;
  ++shellsRun_;
  return exitCode_;
}

std::string RecordingCommandRunner::FindProgram(std::string_view dosName) {
  const std::string upper = Upper(dosName);
  if (const auto it = programs_.find(upper); it != programs_.end()) return it->second;
  if (upper.size() > 4 && (upper.ends_with(".EXE") || upper.ends_with(".COM"))) {
    if (const auto it = programs_.find(upper.substr(0, upper.size() - 4)); it != programs_.end())
      return it->second;
  }
  return {};
}

}  // namespace talvo
