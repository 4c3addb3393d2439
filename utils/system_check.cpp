// The system check (S): the installation's files, the library size, the node
// index, the flow files (which it also tidies) and the logs, as plain lines
// that can be redirected.

#include <array>

#include "core/drive_letters.h"
#include "core/message_library.h"
#include "core/node_index.h"
#include "core/outbound_files.h"
#include "core/program_files.h"
#include "core/text.h"
#include "utils/talvou_commands.h"

namespace talvo::utils {

namespace {

constexpr std::array<std::string_view, 15> BasicFiles{
    "KIVRAN.RAW",   "TALVO.RAW",    "KIVRAN.CFG",  "KIVRAN.IDX",   "TALVO.EXE",
    "TALVO.OVR",    "TALVOI.EXE",   "TALVOY.EXE",  "TALVOSET.EXE", "TALVOLIB.EXE",
    "TALVOEDT.EXE", "TALVOEVT.EXE", "TALVORM.EXE", "TALVOEX.EXE",  "TALVORTE.EXE"};

void Heading(const UtilityRun& run, std::string_view heading) {
  run.Line();
  run.Line(heading);
}

void ListMatches(const UtilityRun& run, std::string_view pattern) {
  for (const FoundEntry& entry : run.host.fs.Search(pattern, SearchKind::AnyAttributes))
    run.Line(entry.name);
}

// The entries of one listing of the directory that a pattern of it matches:
// a directory of many thousands of files is read once for all its headings.
void ListMatches(const UtilityRun& run, const std::vector<FoundEntry>& listing,
                 std::string_view pattern) {
  for (const FoundEntry& entry : listing)
    if (MatchesWildcard(entry.name, pattern)) run.Line(entry.name);
}

// A program of the suite is found as the programs find each other: the
// current directory, beside the running program, PATH; where, when it is not
// the current directory. Other files are looked for in the directory.
void CheckBasicFiles(const UtilityRun& run) {
  run.Line("---------- Checking Basic Files: ");
  for (const std::string_view name : BasicFiles) {
    // A program of the suite has no extension on this host.
    if (run.host.fs.OpenText(name) != nullptr || ProgramFilePresent(run.host, name)) {
      run.Line(std::string(name) + " ... OK");
      continue;
    }
    const std::string found = IsSuiteProgram(name) ? run.host.commands.FindProgram(name) : "";
    run.Line(std::string(name) + " ... " + (found.empty() ? "MISSING!" : "OK (" + found + ")"));
  }
}

// Host programs carry no .EXE or .COM: files of the directory that may be
// run are listed after those.
void ListHostExecutables(const UtilityRun& run, const std::vector<FoundEntry>& listing) {
  for (const FoundEntry& entry : listing) {
    const std::string upper = UpperCase(entry.name);
    if (!entry.isDirectory && entry.isExecutable && !upper.ends_with(".EXE") &&
        !upper.ends_with(".COM"))
      run.Line(entry.name);
  }
}

// One line per drive letter the settings use, with the host directory it
// stands for.
void ListDriveMapping(const UtilityRun& run) {
  for (const char letter :
       DriveLettersOf({run.config.FlashArea, run.config.InboundArea, run.config.DriveSpec}))
    run.Line(std::string(1, letter) + ": = " + run.host.fs.HostPath(std::string(1, letter) + ":\\"));
}

// Removes repeated and empty lines from one flow file and reports the files it
// lists that cannot be found; those stay listed.
void CheckFlowFile(const UtilityRun& run, const std::string& flowFile) {
  run.Line("Checking: " + flowFile);
  // TidyFlowFile holds the node lock while it rewrites.
  const FlowTidyResult tidied = TidyFlowFile(run.host, flowFile);
  if (!tidied.Opened) return;
  if (!tidied.Written) run.Line("Cannot Open: " + flowFile);
  for (const std::string& listed : tidied.Lines)
    if (!run.host.fs.OpenText(listed))
      run.Line("In FLO file: " + flowFile + " the file " + listed + " not located.");
}

}  // namespace

void SystemCheck(UtilityRun& run) {
  CheckBasicFiles(run);

  // Every name "*.EXE", "*.COM", "*.BAT" and "*.LIB" match, "*.*" matches.
  const std::vector<FoundEntry> directory = run.host.fs.Search("*.*", SearchKind::AnyAttributes);
  Heading(run, "---------- Executable Files in this Directory: ");
  ListMatches(run, directory, "*.EXE");
  ListMatches(run, directory, "*.COM");
  ListHostExecutables(run, directory);

  Heading(run, "---------- Batch Files in this Directory: ");
  ListMatches(run, directory, "*.BAT");

  Heading(run, "--------- Number of Flash Message in Library: ");
  run.Line(std::to_string(CountLibraryMessages(run.host)) + " Flash Messages.");

  // The library files in use are named one per line.
  Heading(run, "---------- Private Libraries in Use: ");
  ListMatches(run, directory, "*.LIB");

  Heading(run, "---------- Checking KIVRAN.IDX:");
  CheckNodeIndex(run.host);

  Heading(run, "---------- Checking for FLO file consistency:");
  const std::string area = run.config.FlashArea;
  const std::string everyFlowFile = run.FilesOf("*").Flow();
  for (const FoundEntry& entry : run.host.fs.Search(everyFlowFile, SearchKind::AnyNames))
    CheckFlowFile(run, area + entry.name);

  Heading(run, "---------- Log Files Located: ");
  ListMatches(run, "*.LOG");

  // Not part of the DOS check: where the drive letters lead on this host.
  Heading(run, "---------- Drive Mapping:");
  ListDriveMapping(run);
}

}  // namespace talvo::utils
