#include "core/node_lock_guard.h"

#include <chrono>
#include <cstdlib>
#include <string>

#include "core/fatal.h"
#include "platform/exit.h"
#include "platform/node_lock.h"

namespace talvo {

namespace {

constexpr std::chrono::milliseconds DefaultWaitLimit = std::chrono::seconds(60);
constexpr std::chrono::milliseconds LongWait = std::chrono::seconds(1);
inline constexpr std::string_view WaitLimitVariable = "TALVO_LOCK_WAIT";

// TALVO_LOCK_WAIT in seconds (fractions allowed); the default when unset or
// not a positive number. A hold inside another waits for nothing.
std::chrono::milliseconds WaitLimit(Host& host) {
  if (HostNodeLock().Held()) return std::chrono::milliseconds(0);
  const std::string text = host.env.Get(WaitLimitVariable);
  if (text.empty()) return DefaultWaitLimit;
  char* end = nullptr;
  const double seconds = std::strtod(text.c_str(), &end);
  if (end == text.c_str() || *end != '\0' || !(seconds > 0) || seconds > 86400)
    return DefaultWaitLimit;
  return std::chrono::milliseconds(static_cast<long long>(seconds * 1000));
}

std::string SecondsText(std::chrono::milliseconds span) {
  const long long tenths = (span.count() + 50) / 100;
  std::string text = std::to_string(tenths / 10);
  if (tenths % 10 != 0) text += "." + std::to_string(tenths % 10);
  return text;
}

bool TakeLock(Host& host, const NodeLockGuard::ScreenText& screen,
              std::chrono::milliseconds limit) {
  return HostNodeLock().Take(limit, LongWait, [&] {
    const std::string_view line = "Waiting for another program of this node to finish...\r\n";
    if (screen)
      screen(line);
    else
      host.console.Write(line);
  });
}

}  // namespace

void SetNodeLockArea(Host& host, std::string_view area) {
  // A relative area is taken from the file system's current directory, which
  // is where the program works.
  std::string path = area.empty() ? std::string() : host.fs.HostPath(area);
  if (path.empty() || path.front() != '/') {
    const std::string current = host.fs.CurrentDirectory();
    path = path.empty() ? current : current + "/" + path;
  }
  HostNodeLock().SetDirectory(path);
}

NodeLockGuard::NodeLockGuard(Host& host, const ScreenText& screen) {
  const std::chrono::milliseconds limit = WaitLimit(host);
  if (!TakeLock(host, screen, limit)) {
    const std::string text = "The node is busy: another program has held its lock for " +
                             SecondsText(limit) +
                             (limit == std::chrono::seconds(1) ? " second" : " seconds") +
                             ". Stopped; nothing was left half done.";
    if (!screen) FatalError(host, text);
    screen("\r\n" + text + "\r\n\r\n");
    EndProgram(1);
  }
  held_ = true;
}

NodeLockGuard::NodeLockGuard(Host& host, GiveUp, const ScreenText& screen)
    : held_(TakeLock(host, screen, WaitLimit(host))) {}

NodeLockGuard::~NodeLockGuard() { Release(); }

void NodeLockGuard::Release() {
  if (held_) HostNodeLock().Release();
  held_ = false;
}

bool NodeLockHeld() { return HostNodeLock().Held(); }

}  // namespace talvo
