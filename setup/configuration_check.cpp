#include "setup/configuration_check.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "core/config.h"
#include "core/drive_letters.h"
#include "core/node_address.h"
#include "core/node_index.h"
#include "core/text.h"
#include "setup/configuration_preparation.h"

namespace talvo::setup {

namespace {

constexpr std::size_t LineBufferLength = 255;
constexpr const char* AllowedSpeeds = "300, 1200, 2400, 9600 and 19200";

bool IsComment(std::string_view line) {
  return !line.empty() && (line[0] == '!' || line[0] == ';');
}

std::string Trimmed(std::string_view text) { return TrimRight(text); }

// Edit distance with adjacent transpositions ("INBOUDN" is one step from
// "INBOUND").
int EditDistance(std::string_view a, std::string_view b) {
  std::vector<std::vector<int>> d(a.size() + 1, std::vector<int>(b.size() + 1));
  for (std::size_t i = 0; i <= a.size(); ++i) d[i][0] = static_cast<int>(i);
  for (std::size_t j = 0; j <= b.size(); ++j) d[0][j] = static_cast<int>(j);
  for (std::size_t i = 1; i <= a.size(); ++i) {
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const int cost = a[i - 1] == b[j - 1] ? 0 : 1;
      d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
        d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
    }
  }
  return d[a.size()][b.size()];
}

// The word a line begins with: up to a blank, "=" or ":".
std::string FirstWord(std::string_view upperLine) {
  const std::size_t end = upperLine.find_first_of(" =:\t");
  return std::string(upperLine.substr(0, end));
}

bool MatchesKeyword(std::string_view upperLine) {
  return ConfigLineHasKeyword(std::string(upperLine));
}

class Report {
 public:
  explicit Report(Console& console) : console_(console) {}
  void Fault(const std::string& text) {
    ++faults_;
    Note(text);
  }
  void Note(const std::string& text) {
    console_.WriteLine(text);
    ++lines_;
  }
  // An empty line between the parts, once something has been written.
  void Separate() {
    if (lines_ > 0) console_.WriteLine();
  }
  int faults() const { return faults_; }

 private:
  Console& console_;
  int faults_ = 0;
  int lines_ = 0;
};

std::string LineLabel(std::string_view file, int number) {
  return std::string(file) + " line" + RightAligned(number, 5) + ": ";
}

// Why an unmatched KIVRAN.RAW line matches nothing, in a few words.
std::string UnmatchedLineText(const std::string& trimmed) {
  const std::string upper = UpperCase(trimmed);
  const std::size_t start = upper.find_first_not_of(' ');
  if (start > 0 && start != std::string::npos && MatchesKeyword(upper.substr(start)))
    return "\"" + trimmed + "\" begins with a blank; a keyword must begin the line.";
  std::string text = "\"" + trimmed + "\" matches no keyword";
  const std::string nearest = NearestKeyword(upper);
  const std::string word = FirstWord(upper);
  if (nearest.empty()) return text + ".";
  if (TrimRight(nearest) == word)
    return text + "; write \"" + TrimRight(nearest) + "\" followed by one blank and the value.";
  return text + "; did you mean " + TrimRight(nearest) + "?";
}

// KIVRAN.RAW as TALVOSET and the reader see it; false when it is missing.
bool CheckConfigurationSource(Host& host, Report& report, ConfigSettings& settings,
                              bool& driveSet) {
  auto raw = host.fs.OpenText("KIVRAN.RAW");
  if (!raw) {
    report.Fault("KIVRAN.RAW not located!");
    return false;
  }
  std::string line;
  int number = 0;
  while (raw->ReadLine(line, LineBufferLength)) {
    ++number;
    const std::string trimmed = Trimmed(line);
    if (trimmed.empty() || IsComment(trimmed)) continue;
    const std::string upper = UpperCase(trimmed);
    if (!MatchesKeyword(upper)) {
      report.Fault(LineLabel("KIVRAN.RAW", number) + UnmatchedLineText(trimmed));
      continue;
    }
    if (StartsWith(upper, "DRIVE ")) driveSet = true;
    ApplyConfigLine(trimmed, settings, ConfigReaderBuild::Full);
  }
  raw.reset();
  const struct {
    const std::string& value;
    const char* missing;
  } required[] = {
      {settings.NetText, "KIVRAN.RAW has no NET line (the net of the node's address, NET 12)."},
      {settings.NodeText, "KIVRAN.RAW has no NODE line (the node of the address, NODE 345)."},
      {settings.FlashArea, "KIVRAN.RAW has no FLASHAREA line (the Kivran area, FLASHAREA C:\\KIVRAN\\)."},
      {settings.InboundArea, "KIVRAN.RAW has no INBOUND line (the inbound area, INBOUND C:\\INBOUND)."},
  };
  for (const auto& setting : required)
    if (setting.value.empty()) report.Fault(setting.missing);
  if (host.fs.ReadableByOthers("KIVRAN.RAW"))
    report.Fault("KIVRAN.RAW can be read by other users, and it holds passwords: chmod 600 KIVRAN.RAW");
  return true;
}

// The speed after the first ";" of an entry; -1 when no digits follow it.
long EntrySpeed(std::string_view upper) {
  const std::size_t semicolon = upper.find(';');
  if (semicolon == std::string_view::npos) return -1;
  std::size_t end = semicolon + 1;
  while (end < upper.size() && end - semicolon <= 6 && upper[end] >= '0' && upper[end] <= '9') ++end;
  if (end == semicolon + 1) return -1;
  return ParseLongNumber(upper.substr(semicolon + 1, end - semicolon - 1));
}

bool SpeedAllowed(long speed) {
  return speed == 300 || speed == 1200 || speed == 2400 || speed == 9600 || speed == 19200;
}

// The outbound files of the node are named after it, so it must be a plain
// name: a "/", "\\" or ".." would put its flow file elsewhere.
bool IsPlainBaseName(std::string_view base) {
  if (!IsValidBaseName(base)) return false;
  for (const char c : base)
    if (!std::isalnum(static_cast<unsigned char>(c))) return false;
  return true;
}

void CheckNodeList(Host& host, Report& report) {
  auto source = host.fs.OpenText("TALVO.RAW");
  if (!source) {
    report.Fault("TALVO.RAW not located!");
    return;
  }
  std::map<std::string, int> firstLineOf;
  std::string line;
  int number = 0;
  while (source->ReadLine(line, LineBufferLength)) {
    ++number;
    if (IsComment(line) || TrimRight(line).empty()) continue;
    const std::string upper = UpperCase(line);
    const std::string label = LineLabel("TALVO.RAW", number);
    const std::size_t fls = upper.find(".FLS");
    if (fls == std::string::npos) {
      report.Fault(label + "no .FLS name, so no node: " + line);
      if (!Contains(upper, ",")) report.Fault(label + "no comma after the node's name.");
      continue;
    }
    for (const std::string& fault : NodeIndexEntryFaults(upper))
      if (!StartsWith(fault, "No baud rate")) report.Fault(label + fault);
    const long speed = EntrySpeed(upper);
    if (!SpeedAllowed(speed)) {
      const std::string given = speed < 0 ? "no baud rate after the \";\"" :
                                            "baud rate " + std::to_string(speed) + " is not allowed";
      report.Fault(label + given + "; allowed are " + AllowedSpeeds + ".");
    }
    const std::string name = upper.substr(0, fls + 4);
    if (!IsPlainBaseName(name.substr(0, fls)))
      report.Fault(label + "\"" + name + "\" is no node name: 1 to 8 letters and digits, net and node " +
                   "joined (12/400 is 12400).");
    const auto [first, inserted] = firstLineOf.emplace(name, number);
    if (!inserted)
      report.Fault(label + "another entry for " + name + " (first on line " +
                   std::to_string(first->second) + ").");
  }
}

// The host directory behind a DOS path, in full.
std::string FullHostPath(Host& host, std::string_view dosPath) {
  std::string path = host.fs.HostPath(dosPath);
  if (path.empty() || path[0] != '/') path = host.fs.CurrentDirectory() + "/" + path;
  return path;
}

void CheckDirectories(Host& host, Report& report, const ConfigSettings& settings, bool driveSet) {
  report.Separate();
  const struct {
    const char* keyword;
    const std::string& area;
  } areas[] = {{"FLASHAREA", settings.FlashArea}, {"INBOUND  ", settings.InboundArea}};
  for (const auto& area : areas) {
    if (area.area.empty()) continue;
    const char letter = DriveLetterOf(area.area);
    const std::string line = std::string(area.keyword) + " " + area.area + " = " + FullHostPath(host, area.area);
    if (host.fs.DirectoryExists(area.area)) {
      report.Note(line);
      continue;
    }
    std::string hint;
    if (letter && host.env.Get(DriveVariable(letter)).empty())
      hint = "; " + DriveVariable(letter) + " is not set";
    report.Fault(line + "  (no such directory" + hint + ")");
  }
  for (const char letter : DriveLettersOf({settings.FlashArea, settings.InboundArea,
                                           driveSet ? settings.DriveSpec : std::string()})) {
    const std::string variable = DriveVariable(letter);
    const std::string root = host.env.Get(variable);
    report.Note(std::string("Drive ") + letter + ": = " + FullHostPath(host, std::string(1, letter) + ":\\") +
                (root.empty() ? "  (" + variable + " is not set)" : "  (" + variable + ")"));
  }
}

}  // namespace

std::string NearestKeyword(std::string_view upperLine) {
  const std::string word = FirstWord(upperLine);
  if (word.size() < 2) return {};
  const int allowed = word.size() >= 4 ? 2 : 1;
  std::string best;
  int bestDistance = allowed + 1;
  for (const std::string& keyword : ConfigKeywords()) {
    const std::string name = TrimRight(keyword);
    if (Contains(name, " ")) continue;  // the MODEMINITSPEED group
    const int distance = EditDistance(word, name);
    if (distance < bestDistance) {
      best = keyword;
      bestDistance = distance;
    }
  }
  return best;
}

int RunConfigurationCheck(Host& host) {
  Console& console = host.console;
  WriteTalvosetTitle(console, "TALVOSET Configuration Check");
  Report report(console);
  ConfigSettings settings;
  bool driveSet = false;
  const bool configured = CheckConfigurationSource(host, report, settings, driveSet);
  CheckNodeList(host, report);
  if (configured) CheckDirectories(host, report, settings, driveSet);
  console.WriteLine();
  if (report.faults() == 0)
    console.WriteLine("No faults found.");
  else
    console.WriteLine(std::to_string(report.faults()) + (report.faults() == 1 ? " fault" : " faults") +
                      " found.");
  console.WriteLine();
  return report.faults() == 0 ? 0 : 1;
}

}  // namespace talvo::setup
