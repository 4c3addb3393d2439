#include "platform/dos_path.h"

#include "platform/file_system.h"

namespace talvo {

namespace {

char FoldCase(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool IsDotComponent(std::string_view name) { return name == "." || name == ".."; }

}  // namespace

bool IsDosSeparator(char c) { return c == '\\' || c == '/'; }

bool EndsWithSeparator(std::string_view path) {
  return !path.empty() && IsDosSeparator(path.back());
}

DosPathParts SplitDosPath(std::string_view dosPath) {
  DosPathParts parts;
  std::string_view rest = dosPath;
  if (rest.size() >= 2 && rest[1] == ':' &&
      ((rest[0] >= 'A' && rest[0] <= 'Z') || (rest[0] >= 'a' && rest[0] <= 'z'))) {
    parts.drive = FoldCase(rest[0]);
    rest.remove_prefix(2);
  }
  parts.rooted = !rest.empty() && IsDosSeparator(rest.front());
  std::size_t start = 0;
  while (start <= rest.size()) {
    std::size_t end = start;
    while (end < rest.size() && !IsDosSeparator(rest[end])) ++end;
    if (end > start) parts.components.emplace_back(rest.substr(start, end - start));
    start = end + 1;
  }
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
  // The parts as SplitDosPath takes them, viewed in the text: a path is
  // mapped for every file a command looks at.
  std::string_view rest = dosPath;
  char drive = 0;
  if (rest.size() >= 2 && rest[1] == ':' &&
      ((rest[0] >= 'A' && rest[0] <= 'Z') || (rest[0] >= 'a' && rest[0] <= 'z'))) {
    drive = FoldCase(rest[0]);
    rest.remove_prefix(2);
  }
  const bool rooted = !rest.empty() && IsDosSeparator(rest.front());
  // Each non-empty component in turn; false after the last.
  const auto next = [](std::string_view& text, std::string_view& component) {
    std::size_t start = 0;
    while (start < text.size() && IsDosSeparator(text[start])) ++start;
    if (start == text.size()) return false;
    std::size_t end = start;
    while (end < text.size() && !IsDosSeparator(text[end])) ++end;
    component = text.substr(start, end - start);
    text.remove_prefix(end);
    return true;
  };

  std::string base(currentDirectory);
  if (drive != 0) {
    base = driveRoots ? driveRoots(drive) : std::string();
    if (base.empty()) base = "/";
  } else if (rooted) {
    base = "/";
  }

  // When the whole path exists as given, every component is an exact match.
  // It is built on the base, which is cut back to if not.
  const std::size_t baseLength = base.size();
  std::string exact = std::move(base);
  exact.reserve(baseLength + dosPath.size() + 1);
  std::string_view component;
  for (std::string_view left = rest; next(left, component);) {
    if (!exact.empty() && exact.back() != '/') exact += '/';
    exact += component;
  }
  if (exact.empty()) return ".";
  if (directories.Exists(exact)) return exact;

  std::string host = std::move(exact);
  host.resize(baseLength);
  bool lookingUp = true;  // false once a component is missing: nothing below it exists
  for (std::string_view left = rest; next(left, component);) {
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
