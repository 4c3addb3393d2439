#pragma once
// Turning the DOS path texts of the suite into host paths. A path may start
// with a drive "X:" (mapped to a host directory) or a separator (the host
// root); "\" and "/" both separate components. Each component that exists is
// found case-insensitively, so "C:\KIVRAN\12345.FLO" reaches kivran/12345.flo.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace talvo {

bool IsDosSeparator(char c);

// a to z as A to Z, every other byte as it is: letter case the DOS way.
inline char FoldCase(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// A DOS path text taken apart.
struct DosPathParts {
  char drive = 0;         // upper-case drive letter, 0 when none
  bool rooted = false;    // a separator follows the drive (or starts the text)
  std::vector<std::string> components;  // empty components dropped
};
DosPathParts SplitDosPath(std::string_view dosPath);

// The same without copies, for a path mapped at every file looked at: the
// drive and root of the text, and the rest, from which NextDosComponent
// takes one non-empty component after another (false after the last).
struct DosPathHead {
  char drive = 0;
  bool rooted = false;
  std::string_view rest;
};
DosPathHead SplitDosPathHead(std::string_view dosPath);
bool NextDosComponent(std::string_view& rest, std::string_view& component);

// Case-insensitive the DOS way: only a to z and A to Z are folded.
bool EqualIgnoringCase(std::string_view a, std::string_view b);

// "dir/name"; an empty dir stands for the current directory.
std::string JoinHostPath(std::string_view dir, std::string_view name);

// What mapping a path asks of the host's directories; the host's own are in
// posix_directories.h, tests give others.
class HostDirectories {
 public:
  virtual ~HostDirectories() = default;
  // True when an entry (file or directory) exists at the host path.
  virtual bool Exists(const std::string& hostPath) = 0;
  // The entry of a host directory ("" for the current one) that a DOS name
  // refers to: the name itself when it exists, otherwise the first
  // case-insensitive match in byte order. Empty when there is none (or the
  // directory cannot be read).
  virtual std::string FindIgnoringCase(const std::string& hostDir, std::string_view name) = 0;
};

// The host directory a drive letter stands for.
using DriveRoots = std::function<std::string(char drive)>;

// The host path for a DOS path text. A drive maps through driveRoots ("/"
// when that gives nothing); a text without drive that starts with a separator
// is absolute, any other is relative to currentDirectory (a host path; empty
// for the process's own current directory, which leaves the result
// relative). Components are looked up in directories; those that do not
// exist keep the name as given.
std::string MapDosPath(std::string_view dosPath, const DriveRoots& driveRoots,
                       HostDirectories& directories, std::string_view currentDirectory = {});

}  // namespace talvo
