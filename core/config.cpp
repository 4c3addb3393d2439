#include "core/config.h"

#include <string_view>

#include "core/keyword_line.h"
#include "core/node_files.h"
#include "core/program_files.h"
#include "core/scramble.h"
#include "core/text.h"
#include "platform/exit.h"
#include "platform/session_lock.h"

namespace talvo {

namespace {

// Set while ConfigLineHasKeyword asks: every keyword test that matches the
// line notes it here, so the question always knows the table's keywords.
bool* keywordSeen = nullptr;

bool Seen(bool matched) {
  if (matched && keywordSeen) *keywordSeen = true;
  return matched;
}

bool ValueOf(const std::string& upper, std::string_view keyword, std::size_t maxLength,
             std::string& value) {
  return Seen(TakeKeywordValue(upper, keyword, maxLength, value));
}

bool NumberOf(const std::string& upper, std::string_view keyword, std::size_t maxLength,
              int& value) {
  std::string text;
  if (!ValueOf(upper, keyword, maxLength, text)) return false;
  value = ParseNumber(text);
  return true;
}

void Flag(const std::string& upper, std::string_view keyword, bool& flag) {
  if (Seen(StartsWith(upper, keyword))) flag = true;
}

constexpr std::size_t RestOfLine = 255;

}  // namespace

std::string CentreSystemName(const std::string& name) {
  const int d = 20 - static_cast<int>(name.size());
  std::string centred = name;
  if (d > 1) centred = std::string(1 + d / 2, ' ') + name + std::string(d / 2, ' ');
  return PadRight(centred, 20);
}

const std::vector<std::string>& ConfigKeywords() {
  // Kept beside ApplyConfigLine for the suggestions of TALVOSET --check (which
  // lines match is asked of ApplyConfigLine itself).
  static const std::vector<std::string> keywords = [] {
    std::vector<std::string> k = {
        "NOTEOFF", "NOINIT", "EDITOR ", "COMMANDPROMPT ", "PRELIB ", "POSTLIB ", "INFILE ",
        "IGNOREDV", "NOPRINTER", "TRACE", "MONITOR", "BELL!", "DELAY ", "MAXTRIES ",
        "CLOSEDSYSTEM", "PRIVATEMAIL", "TERSELOG", "OUTBOUNDONLY", "NOMODEMRESET",
        "REMOTEPASS ", "MAILPASS ", "BBSBAT", "MODEMINIT ", "PREMODEMINIT ", "DRIVE ",
        "MESSAGELINE ", "FASTMODEM", "QUIET", "PULSE", "FLASHAREA ", "BAUD ", "LOCKBAUD ",
        "PORT ", "SYSTEM ", "SYSOP ", "NET ", "NODE ", "INBOUND ", "CONNECT3 ", "CONNECT12 ",
        "CONNECT24 ", "CONNECT96 ", "CONNECT192 ", "SYSTEMPASS ", "ALTERNATEPASS ",
        "CHATPASS "};
    for (int i = 1; i <= 9; ++i) k.push_back("F" + std::to_string(i) + " ");
    for (const char* word : {"EXITAFTER ", "YOOHOOIN ", "FASTSCREEN", "FILELIST ", "FILEMAX ",
                             "BELLON ", "BELLOFF ", "COM ", "INT ", "IDLELIMIT "})
      k.push_back(word);
    for (const char* speed : {"VERYFAST", "FAST", "MEDIUM", "SLOW", "VERYSLOW"})
      k.push_back(std::string("MODEMINITSPEED ") + speed);
    return k;
  }();
  return keywords;
}

bool ConfigLineHasKeyword(const std::string& plainLine) {
  bool seen = false;
  keywordSeen = &seen;
  ConfigSettings scratch;
  ApplyConfigLine(plainLine, scratch, ConfigReaderBuild::Full);
  keywordSeen = nullptr;
  return seen;
}

// Every keyword test goes through ValueOf, NumberOf, Flag or Seen, so that
// ConfigLineHasKeyword knows it.
void ApplyConfigLine(const std::string& plainLine, ConfigSettings& s, ConfigReaderBuild build) {
  if (plainLine.empty() || plainLine[0] == '!' || plainLine[0] == ';') return;
  const std::string u = UpperCase(plainLine);
  std::string v;

  Flag(u, "NOTEOFF", s.NoteOff);
  Flag(u, "NOINIT", s.NoInit);
  ValueOf(u, "EDITOR ", 80, s.EditorCommand);
  ValueOf(u, "COMMANDPROMPT ", 40, s.CommandPrompt);
  if (build == ConfigReaderBuild::Full) {
    ValueOf(u, "PRELIB ", 128, s.PreLibraryCommand);
    ValueOf(u, "POSTLIB ", 128, s.PostLibraryCommand);
  }
  if (ValueOf(u, "INFILE ", 80, v) && s.InputFiles.size() < 25) s.InputFiles.push_back(v);
  // The speed group is found anywhere in the line.
  static const struct {
    const char* word;
    int value;
  } speeds[] = {{"MODEMINITSPEED VERYFAST", 100},
                {"MODEMINITSPEED FAST", 150},
                {"MODEMINITSPEED MEDIUM", 250},
                {"MODEMINITSPEED SLOW", 350},
                {"MODEMINITSPEED VERYSLOW", 450}};
  for (const auto& speed : speeds)
    if (Seen(Contains(u, speed.word))) s.ModemInitSpeed = speed.value;
  Flag(u, "IGNOREDV", s.IgnoreDv);
  Flag(u, "NOPRINTER", s.NoPrinter);
  Flag(u, "TRACE", s.Trace);
  Flag(u, "MONITOR", s.Monitor);
  Flag(u, "BELL!", s.Bell);
  NumberOf(u, "DELAY ", RestOfLine, s.DelayValue);
  if (NumberOf(u, "MAXTRIES ", RestOfLine, s.MaxTries) && (s.MaxTries < 1 || s.MaxTries > 1000))
    s.MaxTries = 100;
  Flag(u, "CLOSEDSYSTEM", s.ClosedSystem);
  Flag(u, "PRIVATEMAIL", s.PrivateMail);
  Flag(u, "TERSELOG", s.TerseLog);
  Flag(u, "OUTBOUNDONLY", s.OutboundOnly);
  Flag(u, "NOMODEMRESET", s.NoModemReset);
  ValueOf(u, "REMOTEPASS ", 30, s.RemotePassword);
  ValueOf(u, "MAILPASS ", 30, s.MailPassword);
  Flag(u, "BBSBAT", s.BbsBatch);
  ValueOf(u, "MODEMINIT ", 40, s.ModemInit);
  ValueOf(u, "PREMODEMINIT ", 40, s.PreModemInit);
  ValueOf(u, "DRIVE ", 2, s.DriveSpec);
  if (Seen(StartsWith(u, "MESSAGELINE ")))
    s.MessageLine = Cut(std::string_view(plainLine).substr(12), 78);
  Flag(u, "FASTMODEM", s.FastModem);
  Flag(u, "QUIET", s.Quiet);
  if (Seen(StartsWith(u, "PULSE"))) s.DialPrefix = "ATDP";
  // A final "/" ends a directory text as "\" does.
  if (ValueOf(u, "FLASHAREA ", 128, s.FlashArea)) s.FlashArea = AreaPrefix(s.FlashArea);
  NumberOf(u, "BAUD ", RestOfLine, s.LineSpeed);
  if (NumberOf(u, "LOCKBAUD ", RestOfLine, s.LockedSpeed)) s.SpeedLocked = true;
  NumberOf(u, "PORT ", RestOfLine, s.PortNumber);
  ValueOf(u, "SYSTEM ", 20, s.SystemName);
  ValueOf(u, "SYSOP ", 20, s.SysopName);
  ValueOf(u, "NET ", 6, s.NetText);
  ValueOf(u, "NODE ", 6, s.NodeText);
  if (ValueOf(u, "INBOUND ", 128, s.InboundArea) && EndsWithSeparator(s.InboundArea))
    s.InboundArea.pop_back();
  static const char* connects[] = {"CONNECT3 ", "CONNECT12 ", "CONNECT24 ", "CONNECT96 ",
                                   "CONNECT192 "};
  for (int i = 0; i < 5; ++i) ValueOf(u, connects[i], 40, s.ConnectTexts[i]);
  ValueOf(u, "SYSTEMPASS ", 40, s.SystemPassword);
  ValueOf(u, "ALTERNATEPASS ", 40, s.AlternatePassword);
  ValueOf(u, "CHATPASS ", 40, s.ChatPassword);
  for (int i = 0; i < 9; ++i) {
    const std::string keyword = "F" + std::to_string(i + 1) + " ";
    ValueOf(u, keyword, 128, s.FunctionKeyTexts[i]);
  }
  if (NumberOf(u, "EXITAFTER ", RestOfLine, s.ExitAfter)) s.ExitAfterSet = true;
  if (NumberOf(u, "YOOHOOIN ", RestOfLine, s.YooHooIn)) s.YooHooInSet = s.YooHooIn > 5;
  Flag(u, "FASTSCREEN", s.FastScreen);
  ValueOf(u, "FILELIST ", 128, s.FileList);
  if (NumberOf(u, "FILEMAX ", 10, s.FileMax) && s.FileMax < 0) s.FileMax = 0;
  NumberOf(u, "BELLON ", 10, s.BellOn);
  NumberOf(u, "BELLOFF ", 10, s.BellOff);
  NumberOf(u, "COM ", 20, s.ComAddress);
  NumberOf(u, "INT ", 1, s.ComInterrupt);
  if (NumberOf(u, "IDLELIMIT ", RestOfLine, s.IdleLimitMinutes) && s.IdleLimitMinutes < 1)
    s.IdleLimitMinutes = 10;
}

namespace {

void ReadCompanionFiles(Host& host, ConfigSettings& s) {
  if (auto urg = host.fs.OpenText("TALVO.URG")) {
    std::string line;
    if (urg->ReadLine(line, 60)) s.UrgentLine = line;
  }
  if (s.EditorCommand.empty() && ProgramFilePresent(host, "TALVOEDT.EXE"))
    s.EditorCommand = "TALVOEDT.EXE";
  s.PackerPresent = ProgramFilePresent(host, "TALVOPAC.EXE");
  s.SesFileEntries = {};
  if (auto ses = host.fs.OpenText("TALVO.SES")) {
    std::string line;
    for (auto& entry : s.SesFileEntries) {
      if (!ses->ReadLine(line, 80)) break;
      entry.first = line;
      if (!ses->ReadLine(line, 80)) break;
      entry.second = line;
      if (!ses->ReadLine(line)) break;
      entry.number = ParseNumber(line);
    }
  }
  s.MenuFilePresent = host.fs.FileExists("TALVO.MNU");
}

}  // namespace

void LoadConfig(Host& host, ConfigSettings& s, ConfigReaderBuild build) {
  s = ConfigSettings{};
  s.LineSpeed = 0;
  s.PortNumber = 0;
  s.SystemName.clear();

  auto file = host.fs.OpenText("KIVRAN.CFG");
  if (!file) {
    host.console.WriteLine();
    host.console.WriteLine("  Unable to open or process KIVRAN.CFG. configuration file.");
    host.console.WriteLine();
    EndProgram(1);
  }
  std::string line;
  while (file->ReadLine(line, 128)) ApplyConfigLine(UnscrambleLine(line), s, build);
  file.reset();

  s.OwnMessageFile = Cut(s.InboundArea + "\\" + s.NetText + s.NodeText + ".FLS", 128);
  if (s.PortNumber == 0) s.PortNumber = 1;
  if (s.LineSpeed == 0) s.LineSpeed = 2400;
  s.CurrentSpeed = s.LineSpeed;
  s.SpeedText = Cut(std::to_string(s.LineSpeed), 6);
  s.PortText = Cut(std::to_string(s.PortNumber), 2);
  if (s.SystemName.empty()) s.SystemName = "TALVO V.E.L.D.O.";
  s.PlainSystemName = s.SystemName;
  s.SystemName = CentreSystemName(s.SystemName);
  s.NoChatPassword = s.ChatPassword.empty();
  if (s.SpeedLocked && s.LockedSpeed > 0) s.LineSpeed = s.CurrentSpeed = s.LockedSpeed;

  ReadCompanionFiles(host, s);
  // Leftovers of an interrupted call; while a TALVORM session runs they are
  // its own work files and stay.
  if (!SessionHeldElsewhere(host.fs.CurrentDirectory())) {
    host.fs.Delete("FRWD.TXT");
    host.fs.Delete("FLASH.TXT");
  }
}

}  // namespace talvo
