#include "core/outside_names.h"

#include <array>

#include "core/text.h"
#include "platform/wildcard.h"

namespace talvo {

namespace {

// The files that hold the node's passwords and what it runs.
constexpr std::array<std::string_view, 6> ProtectedFiles{
    "KIVRAN.RAW", "KIVRAN.CFG", "KIVRAN.TMP", "TALVO.KEY", "TALVOEX.CMD", "TALVOEX.CTL"};

// Extensions under which copies of a file are commonly kept.
constexpr std::array<std::string_view, 6> CopyExtensions{"BAK", "OLD", "SAV", "ORG", "BK", "$$$"};

// Extensions the node reads as control or configuration, and REQ, which the
// mailer reads as the files to ask of a node (a message written there would
// ask for every word of it): never written from an outside name.
constexpr std::array<std::string_view, 17> ControlExtensions{
    "CTL", "CFG", "CMD", "EVT", "MAS", "RAW", "IDX", "KEY", "BAT",
    "LOG", "LIB", "OVR", "TOC", "TVO", "CUR", "SCD", "REQ"};

template <std::size_t N>
bool OneOf(std::string_view text, const std::array<std::string_view, N>& list) {
  for (std::string_view entry : list)
    if (text == entry) return true;
  return false;
}

std::string AreaText(std::string_view kivranArea) {
  return kivranArea.empty() ? std::string(".") : std::string(kivranArea);
}

// The area's files are named by the area text and a name.
std::string InArea(std::string_view kivranArea, std::string_view name) {
  if (kivranArea.empty()) return std::string(name);
  std::string path(kivranArea);
  if (!EndsWithSeparator(path)) path += '\\';
  return path + std::string(name);
}

bool LeadsInside(Host& host, std::string_view kivranArea, std::string_view path) {
  const std::string area = host.fs.ResolvedHostPath(AreaText(kivranArea));
  const std::string resolved = host.fs.ResolvedHostPath(path);
  if (area.empty() || resolved.empty()) return false;
  if (resolved == area) return true;
  const std::string below = area == "/" ? area : area + "/";
  return resolved.compare(0, below.size(), below) == 0;
}

std::string FinalComponent(std::string_view path) {
  if (path.size() >= 2 && path[1] == ':') path.remove_prefix(2);  // a drive
  const std::size_t separator = path.find_last_of("\\/");
  return std::string(separator == std::string_view::npos ? path : path.substr(separator + 1));
}

bool IsProtectedFile(Host& host, std::string_view kivranArea, std::string_view path) {
  if (IsProtectedName(FinalComponent(path))) return true;
  // The resolved name counts too: a link named ATTACH.ZIP to KIVRAN.CFG.
  if (IsProtectedName(FinalComponent(host.fs.ResolvedHostPath(path)))) return true;
  for (std::string_view file : ProtectedFiles)
    if (host.fs.SameFile(path, InArea(kivranArea, file))) return true;  // a hard link
  return false;
}

bool IsAlphanumeric(std::string_view text) {
  for (char c : text)
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
  return !text.empty();
}

}  // namespace

bool RunsFromRemoteProgramming(Host& host) {
  return !host.env.Get(RemoteProgrammingVariable).empty();
}

bool IsProtectedName(std::string_view name) {
  const std::string upper = UpperCase(name);
  for (std::string_view file : ProtectedFiles) {
    // The file itself, and copies named after it whole (KIVRAN.CFG~,
    // KIVRAN.CFG.1).
    if (StartsWith(upper, file)) return true;
    const std::string_view base = file.substr(0, file.find('.'));
    const std::size_t dot = upper.find('.');
    if (dot == std::string::npos || std::string_view(upper).substr(0, dot) != base) continue;
    // A copy under the same base: KIVRAN.BAK, KIVRAN.RA~, TALVOEX.CM$.
    const std::string_view extension = std::string_view(upper).substr(dot + 1);
    if (OneOf(extension, CopyExtensions) || extension.ends_with('~') || extension.ends_with('$'))
      return true;
  }
  return false;
}

std::optional<OutsideRefusal> CheckNameToRead(Host& host, std::string_view kivranArea,
                                              std::string_view name) {
  if (HasWildcards(name)) return OutsideRefusal::Wildcard;
  return CheckFoundName(host, kivranArea, name);
}

std::optional<OutsideRefusal> CheckPattern(Host& host, std::string_view kivranArea,
                                           std::string_view pattern) {
  const std::size_t separator = pattern.find_last_of("\\/:");
  const std::string directory =
      separator == std::string_view::npos ? "." : std::string(pattern.substr(0, separator + 1));
  if (HasWildcards(directory) || !LeadsInside(host, kivranArea, directory))
    return OutsideRefusal::Outside;
  return std::nullopt;
}

std::optional<OutsideRefusal> CheckFoundName(Host& host, std::string_view kivranArea,
                                             std::string_view path) {
  if (path.empty() || !LeadsInside(host, kivranArea, path)) return OutsideRefusal::Outside;
  if (IsProtectedFile(host, kivranArea, path)) return OutsideRefusal::Protected;
  return std::nullopt;
}

std::optional<OutsideRefusal> CheckNameToWrite(Host& host, std::string_view kivranArea,
                                               std::string_view name) {
  const std::string upper = UpperCase(name);
  const std::size_t dot = upper.find('.');
  if (dot == std::string::npos) return OutsideRefusal::NotPlain;
  const std::string base = upper.substr(0, dot);
  const std::string extension = upper.substr(dot + 1);
  if (!IsAlphanumeric(base) || base.size() > 8 || !IsAlphanumeric(extension) ||
      extension.size() > 3)
    return OutsideRefusal::NotPlain;
  // HLO.TMP is the work file of holding and releasing.
  if (base == "KIVRAN" || base == "TALVO" || upper == "HLO.TMP" ||
      OneOf(std::string_view(extension), ControlExtensions))
    return OutsideRefusal::Protected;
  const std::string path = InArea(kivranArea, name);
  if (!LeadsInside(host, kivranArea, path)) return OutsideRefusal::Outside;
  if (IsProtectedFile(host, kivranArea, path)) return OutsideRefusal::Protected;
  const bool exists = host.fs.FileExists(path) || host.fs.DirectoryExists(path) ||
                      host.fs.IsSymbolicLink(path);
  // The flow file of such a message file exists whenever mail waits.
  const bool outboundFile = extension == "FLS" || extension == "HLO" || extension == "FLO";
  if (exists && (!outboundFile || host.fs.IsSymbolicLink(path) || host.fs.DirectoryExists(path)))
    return OutsideRefusal::NotPlain;
  return std::nullopt;
}

std::string RefusalLine(OutsideRefusal refusal, std::string_view name) {
  const std::string quoted = "\"" + std::string(name) + "\"";
  switch (refusal) {
    case OutsideRefusal::Outside:
      return "Refused: " + quoted + " is not a file of this node's area.";
    case OutsideRefusal::Protected:
      return "Refused: " + quoted + " is a protected file of this node.";
    case OutsideRefusal::Wildcard:
      return "Refused: " + quoted + " holds a wildcard; commands by mail name files exactly.";
    case OutsideRefusal::NotPlain:
      return "Refused: " + quoted + " is not a plain new message file name.";
  }
  return "Refused: " + quoted;
}

}  // namespace talvo
