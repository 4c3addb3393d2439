#pragma once
// One TALVORM session per node. The session's scratch files FLASH.TXT and
// FRWD.TXT exist once in the Kivran area, so a session holds this lock on its
// working directory (a host path, FileSystem::CurrentDirectory) from the
// start of the call to its end.
//
// The lock is an abstract Unix socket name made from the directory's device
// and inode ("talvo-session:<dev>:<ino>"): binding it is atomic, only one
// process can hold it, no file is made anywhere, and the kernel drops it when
// the process ends in any way. It is a different thing from the node lock
// (flock on the same directory), so a session never blocks the per-operation
// node lock and the node lock never blocks a session. Abstract names live per
// network namespace: programs of one node must share one (they do unless a
// service manager gives a program a private network).

#include <memory>
#include <string>

namespace talvo {

class SessionLock {
 public:
  virtual ~SessionLock() = default;
};

enum class SessionLockResult {
  Taken,     // this process now holds the session of the directory
  Busy,      // another process holds it
  Unusable,  // the host gives no lock (no socket, no directory): nothing is held
};

// Takes the session lock of the directory. A holder that lets it go within
// waitMs (another program's start-up looking for a session) does not count
// as busy.
SessionLockResult TakeSessionLock(const std::string& directory, std::unique_ptr<SessionLock>& held,
                                  int waitMs = 1000);

// True when another process holds the session lock of the directory. A lock
// that this process holds does not count.
bool SessionHeldElsewhere(const std::string& directory);

}  // namespace talvo
