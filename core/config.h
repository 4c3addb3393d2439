#pragma once
// The working configuration KIVRAN.CFG as the full reader sees it.

#include <array>
#include <string>
#include <vector>

#include "platform/host.h"

namespace talvo {

struct SesFileEntry {
  std::string first;   // text of 80
  std::string second;  // text of 80
  int number = 0;
};

struct ConfigSettings {
  bool NoteOff = false;
  bool NoInit = false;
  std::string EditorCommand;       // 80
  std::string CommandPrompt;       // 40
  std::string PreLibraryCommand;   // 128
  std::string PostLibraryCommand;  // 128
  std::vector<std::string> InputFiles;  // up to 25 texts of 80
  int ModemInitSpeed = 400;
  bool IgnoreDv = false;
  bool NoPrinter = false;
  bool Trace = false;
  bool Monitor = false;
  bool Bell = false;
  int DelayValue = 0;
  int MaxTries = 100;
  bool ClosedSystem = false;
  bool PrivateMail = false;
  bool TerseLog = false;
  bool OutboundOnly = false;
  bool NoModemReset = false;
  std::string RemotePassword;  // 30
  std::string MailPassword;    // 30
  bool BbsBatch = false;
  std::string ModemInit;       // 40
  std::string PreModemInit;    // 40
  std::string DriveSpec = "C:";  // 2
  std::string MessageLine;     // 78, letter case kept
  bool FastModem = false;
  bool Quiet = false;
  std::string DialPrefix = "ATDT";  // 10
  std::string FlashArea;       // 128, ends in "\"
  int LineSpeed = 2400;
  int LockedSpeed = 0;
  bool SpeedLocked = false;
  int PortNumber = 1;
  std::string SystemName;      // 20, centred
  std::string SysopName;       // 20
  std::string NetText;         // 6
  std::string NodeText;        // 6
  std::string InboundArea;     // 128, no trailing "\"
  std::array<std::string, 5> ConnectTexts{"CONNECT", "CONNECT 1200", "CONNECT 2400",
                                          "CONNECT 9600", "CONNECT 19200"};
  std::string SystemPassword;     // 40
  std::string AlternatePassword;  // 40
  std::string ChatPassword;       // 40
  bool NoChatPassword = true;
  std::array<std::string, 9> FunctionKeyTexts;  // 128 each
  int ExitAfter = 0;
  bool ExitAfterSet = false;
  int YooHooIn = 0;
  bool YooHooInSet = false;
  bool FastScreen = false;
  std::string FileList;  // 128
  int FileMax = 0;
  int BellOn = 0;
  int BellOff = 0;
  int ComAddress = 0;
  int ComInterrupt = 0;
  // "IDLELIMIT ": minutes without a key after which TALVORM drops a remote
  // caller; a value below 1 gives the default.
  int IdleLimitMinutes = 10;

  // Not set by keywords.
  std::array<std::string, 2> ModemResponseTexts{"TIMEOUT", "CONNECT"};
  std::string LineParity = "N";
  int DataBits = 8;
  int StopBits = 1;
  int CurrentSpeed = 2400;
  std::string SpeedText = "2400";  // 6
  std::string PortText = "1";      // 2
  std::string PlainSystemName;
  std::string OwnMessageFile;  // 128
  std::string UrgentLine;      // 60
  bool PackerPresent = false;
  std::array<SesFileEntry, 10> SesFileEntries;
  bool MenuFilePresent = false;
};

// Which build of the reader: the extended message and archive utilities do not
// know "PRELIB " and "POSTLIB ".
enum class ConfigReaderBuild { Full, WithoutLibraryCommands };

// Reads KIVRAN.CFG and its companion files from the current directory into
// settings, or ends the program with exit code 1 when KIVRAN.CFG cannot be
// opened. Does not load the event table (the core start-up does).
void LoadConfig(Host& host, ConfigSettings& settings,
                ConfigReaderBuild build = ConfigReaderBuild::Full);

// Applies the keyword table to one unscrambled line. Exposed for tests.
void ApplyConfigLine(const std::string& plainLine, ConfigSettings& settings,
                     ConfigReaderBuild build);

// Every keyword of the table as a line must begin with it ("NODE ", "TRACE"),
// in the order of the table; the "MODEMINITSPEED " group, which is found
// anywhere in a line, last. For the suggestions of TALVOSET's check.
const std::vector<std::string>& ConfigKeywords();

// True when a keyword test of the table matches the line (not a comment).
bool ConfigLineHasKeyword(const std::string& plainLine);

// The system name centred in 20 columns.
std::string CentreSystemName(const std::string& name);

}  // namespace talvo
