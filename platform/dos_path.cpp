#include "platform/dos_path.h"

#include "platform/file_system.h"

namespace talvo {

namespace {

bool IsDotComponent(std::string_view name) { return name == "." || name == ".."; }

}  // namespace

bool IsDosSeparator(char c) { return c == '\\' || c == '/'; }

bool EndsWithSeparator(std::string_view path) {
  return !path.empty() && IsDosSeparator(path.back());
}

DosPathHead SplitDosPathHead(std::string_view dosPath) {
  DosPathHead head;
  head.rest = dosPath;
  std::string_view& rest = head.rest;
  if (rest.size() >= 2 && rest[1] == ':' &&
      ((rest[0] >= 'A' && rest[0] <= 'Z') || (rest[0] >= 'a' && rest[0] <= 'z'))) {
    head.drive = FoldCase(rest[0]);
    rest.remove_prefix(2);
  }
  head.rooted = !rest.empty() && IsDosSeparator(rest.front());
  return head;
}

bool NextDosComponent(std::string_view& rest, std::string_view& component) {
  std::size_t start = 0;
  while (start < rest.size() && IsDosSeparator(rest[start])) ++start;
  if (start == rest.size()) return false;
  std::size_t end = start;
  while (end < rest.size() && !IsDosSeparator(rest[end])) ++end;
  component = rest.substr(start, end - start);
  rest.remove_prefix(end);
  return true;
}

DosPathParts SplitDosPath(std::string_view dosPath) {
  const DosPathHead head = SplitDosPathHead(dosPath);
  DosPathParts parts{head.drive, head.rooted, {}};
  std::string_view component;
  for (std::string_view rest = head.rest; NextDosComponent(rest, component);)
    parts.components.emplace_back(component);
  return parts;
}

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (FoldCase(a[i]) != FoldCase(b[i])) return false;
  return true;
}

std::string JoinHostPath(std::string_view dir, std::string_view name) {
  std::string joined(dir);
  if (!joined.empty() && joined.back() != '/') joined += '/';
  joined += name;
  return joined;
}

std::string MapDosPath(std::string_view dosPath, const DriveRoots& driveRoots,
                       HostDirectories& directories, std::string_view currentDirectory) {
  // The parts viewed in the text: a path is mapped for every file a command
  // looks at.
  const DosPathHead head = SplitDosPathHead(dosPath);
  std::string base(currentDirectory);
  if (head.drive != 0) {
    base = driveRoots ? driveRoots(head.drive) : std::string();
    if (base.empty()) base = "/";
  } else if (head.rooted) {
    base = "/";
  }

  // When the whole path exists as given, every component is an exact match.
  // It is built on the base, which is cut back to if not.
  const std::size_t baseLength = base.size();
  std::string exact = std::move(base);
  exact.reserve(baseLength + dosPath.size() + 1);
  std::string_view component;
  for (std::string_view left = head.rest; NextDosComponent(left, component);) {
    if (!exact.empty() && exact.back() != '/') exact += '/';
    exact += component;
  }
  if (exact.empty()) return ".";
  if (directories.Exists(exact)) return exact;

  std::string host = std::move(exact);
  host.resize(baseLength);
  bool lookingUp = true;  // false once a component is missing: nothing below it exists
  for (std::string_view left = head.rest; NextDosComponent(left, component);) {
    std::string name(component);
    if (lookingUp && !IsDotComponent(component)) {
      std::string found = directories.FindIgnoringCase(host, component);
      if (found.empty())
        lookingUp = false;
      else
        name = std::move(found);
    }
    host = JoinHostPath(host, name);
  }
  return host;
}

}  // namespace talvo
