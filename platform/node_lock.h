#pragma once
// The node lock: one advisory lock (flock) on the Kivran area directory
// itself. No lock file is made, so none is ever left behind: the kernel lets
// go of the lock when the program ends in any way (exit, crash, kill, power
// loss). flock belongs to the directory's inode, so every program of the node
// shares it whatever path it opened the directory by, and an operator's
// script takes part with `flock /srv/talvo/kivran command`.
//
// The directory is opened close-on-exec: a child program never inherits the
// lock, and the suite never holds it while a child runs, so that a child of
// the suite can take it itself.
//
// Takes nest within one program: the lock is let go when the outermost hold
// ends. Program code does not use this class directly but core's
// NodeLockGuard (core/node_lock_guard.h).

#include <chrono>
#include <functional>
#include <string>

namespace talvo {

class NodeLock {
 public:
  NodeLock() = default;
  ~NodeLock();
  NodeLock(const NodeLock&) = delete;
  NodeLock& operator=(const NodeLock&) = delete;

  // The directory to lock, as a host path. Empty, or a directory that cannot
  // be opened: the current directory. Takes effect at the next outermost take.
  void SetDirectory(std::string hostPath);

  // Takes the lock, waiting for another program to let go of it up to limit.
  // onLongWait runs once when the wait passes longWait. False when the limit
  // passed without the lock; nothing is then held. A file system that cannot
  // lock at all counts as taken, so that the program still runs.
  bool Take(std::chrono::milliseconds limit, std::chrono::milliseconds longWait,
            const std::function<void()>& onLongWait);
  // Ends one hold; the last one lets go of the lock.
  void Release();

  bool Held() const { return depth_ > 0; }
  // True when the directory set could not be opened and the current
  // directory is locked in its place.
  bool LocksCurrentDirectory() const { return lockedCurrent_; }

 private:
  bool OpenDirectory();
  void CloseDirectory();

  std::string directory_;
  bool lockedCurrent_ = false;
  int fd_ = -1;
  bool reopen_ = true;
  int depth_ = 0;
  // A program that takes the lock again and again in quick succession (one
  // node after another) pauses now and then after letting go, so that a
  // waiting program gets its turn.
  std::chrono::steady_clock::time_point streakStart_{};
  std::chrono::steady_clock::time_point lastRelease_{};
};

// The lock of the running program.
NodeLock& HostNodeLock();

}  // namespace talvo
