#pragma once
// Holding the node lock around one change of the node's shared files.
//
// Programs of one node run at the same time (events, the operator, a caller).
// Every read-modify-write of a shared file is done under the node lock: the
// outbound files (.FLS, .HLO, .FLO, .REQ, packets), the library slots
// KIVRAN.001 to KIVRAN.100, KIVRAN.TOC, LASTREAD.TVO, library files, and the
// scratch files such as TEMP.TXT. The rules:
//
//   - Hold it for one operation (one node's hold, one poll, one routed file,
//     one slot) or one bounded batch, never for a whole session, never while
//     waiting for the user:
//
//         {
//           NodeLockGuard lock(host);
//           if (host.fs.FileExists(messageFile)) return;  // decide under the lock
//           ... write, list in the flow file ...
//         }                                              // let go here
//
//   - Decide under the lock: a file found by a search before the lock was
//     taken may be gone, or another may have appeared; test again inside.
//   - Never run a child program (archiver, DOS= command, [X] command, shell)
//     while holding it: the child may be a program of the suite that takes
//     it. After the child, take it again and read again what is to be
//     rewritten, keeping what other programs added meanwhile.
//   - A new file is put in place without replacing one of the same name
//     (FileReplacement::CommitNew, FileSystem::Rename without replacing).
//
// Holds nest: an operation under the lock may call another that takes it.
// When another program keeps the lock longer than a second, a short line says
// that this one waits; after the time limit (60 seconds, or the seconds in
// the environment variable TALVO_LOCK_WAIT) the program ends with a message
// and exit code 1, without having changed anything under this hold.
//
// The lock itself (flock on the Kivran area directory, no lock file, released
// by the kernel however a program ends) is platform/node_lock.h. The Kivran
// area is set by the configuration readers (SetNodeLockArea); until then the
// current directory is locked, which is the Kivran area for every program.

#include <functional>
#include <string_view>

#include "platform/host.h"

namespace talvo {

// The directory whose lock guards this node's files: the Kivran area (a DOS
// path text). Empty means the current directory.
void SetNodeLockArea(Host& host, std::string_view area);

class NodeLockGuard {
 public:
  // Where the waiting line and the time limit's message go (TALVORM sends
  // them to the caller); when unset they go to the console.
  using ScreenText = std::function<void(std::string_view)>;

  // Takes the lock, waiting as described above; after the time limit ends
  // the program (EndProgram(1)).
  explicit NodeLockGuard(Host& host, const ScreenText& screen = {});

  // For clean-up paths that must not end the program (a destructor during
  // an unwinding EndProgram): after the time limit Held() is false and
  // nothing is held.
  struct GiveUp {};
  NodeLockGuard(Host& host, GiveUp, const ScreenText& screen = {});

  ~NodeLockGuard();
  NodeLockGuard(const NodeLockGuard&) = delete;
  NodeLockGuard& operator=(const NodeLockGuard&) = delete;

  bool Held() const { return held_; }
  // Lets go before the end of the scope (before a child program runs).
  void Release();

 private:
  bool held_ = false;
};

// True while this program holds the node lock (for checks in tests).
bool NodeLockHeld();

}  // namespace talvo
