// The system check (S): the installation's files, the library size, the node
// index, the flow files (which it also tidies) and the logs, as plain lines
// that can be redirected.

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "core/drive_letters.h"
#include "core/message_library.h"
#include "core/node_files.h"
#include "core/node_index.h"
#include "core/node_lock_guard.h"
#include "core/outbound_files.h"
#include "core/program_files.h"
#include "core/text.h"
#include "platform/wildcard.h"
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

// The entries of one listing of the directory that a pattern of it matches:
// a directory of many thousands of files is read once for all its headings.
void ListMatches(const UtilityRun& run, const std::vector<FoundEntry>& listing,
                 std::string_view pattern) {
  const WildcardPattern matching(pattern);
  for (const FoundEntry& entry : listing)
    if (matching.Matches(entry.name)) run.Line(entry.name);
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

// A host program is the file "X.EXE" or "X.COM" stands for: one named X,
// without an extension, that may be run. Those of the directory are listed
// after the DOS programs. Only names without an extension are looked at, so
// a directory of thousands of flow and message files costs no look at each,
// and a mount that marks every file runnable lists no mail as programs.
void ListHostExecutables(const UtilityRun& run, const std::vector<FoundEntry>& listing) {
  for (const FoundEntry& entry : listing) {
    if (entry.isDirectory || entry.isHidden || entry.name.find('.') != std::string::npos)
      continue;
    const std::vector<FoundEntry> program =
        run.host.fs.Search(entry.name, SearchKind::OrdinaryFiles);
    if (!program.empty() && program.front().isExecutable) run.Line(entry.name);
  }
}

// One line per drive letter the settings use, with the host directory it
// stands for.
void ListDriveMapping(const UtilityRun& run) {
  for (const char letter :
       DriveLettersOf({run.config.FlashArea, run.config.InboundArea, run.config.DriveSpec}))
    run.Line(std::string(1, letter) + ": = " + run.host.fs.HostPath(std::string(1, letter) + ":\\"));
}

// Removes repeated and empty lines from each flow file and reports the files
// they list that cannot be found; those stay listed. The flow files are
// tidied and their files looked for in batches, each under one hold of the
// node lock; the lines follow each batch.
void CheckFlowFiles(const UtilityRun& run, const std::vector<std::string>& flowFiles) {
  struct Checked {
    FlowTidyResult tidied;
    std::vector<bool> located;  // for each line kept
  };
  std::vector<Checked> batch;
  for (std::size_t first = 0; first < flowFiles.size(); first += NodeBatchSize) {
    const std::size_t end = std::min(flowFiles.size(), first + NodeBatchSize);
    batch.clear();
    {
      NodeLockGuard lock(run.host);
      const FileBatch together(run.host.fs);
      for (std::size_t i = first; i < end; ++i) {
        Checked checked{TidyFlowFile(run.host, flowFiles[i]), {}};
        for (const std::string& listed : checked.tidied.Lines)
          checked.located.push_back(run.host.fs.OpenText(listed) != nullptr);
        batch.push_back(std::move(checked));
      }
    }
    for (std::size_t i = first; i < end; ++i) {
      const std::string& flowFile = flowFiles[i];
      const Checked& checked = batch[i - first];
      run.Line("Checking: " + flowFile);
      if (!checked.tidied.Opened) continue;
      if (!checked.tidied.Written) run.Line("Cannot Open: " + flowFile);
      for (std::size_t k = 0; k < checked.tidied.Lines.size(); ++k)
        if (!checked.located[k])
          run.Line("In FLO file: " + flowFile + " the file " + checked.tidied.Lines[k] +
                   " not located.");
    }
  }
}

}  // namespace

void SystemCheck(UtilityRun& run) {
  // The directory is read once: every name "*.EXE", "*.COM", "*.BAT",
  // "*.LIB", "*.LOG" and the library slots match, "*.*" matches. Read first,
  // it also serves the look for the basic files under any letter case.
  const std::vector<FoundEntry> directory = run.host.fs.Search("*.*", SearchKind::AnyNames);
  CheckBasicFiles(run);

  Heading(run, "---------- Executable Files in this Directory: ");
  ListMatches(run, directory, "*.EXE");
  ListMatches(run, directory, "*.COM");
  ListHostExecutables(run, directory);

  Heading(run, "---------- Batch Files in this Directory: ");
  ListMatches(run, directory, "*.BAT");

  Heading(run, "--------- Number of Flash Message in Library: ");
  const WildcardPattern slot(CountedSlotPattern);
  const auto slots =
      std::count_if(directory.begin(), directory.end(),
                    [&slot](const FoundEntry& entry) { return slot.Matches(entry.name); });
  run.Line(std::to_string(slots) + " Flash Messages.");

  // The library files in use are named one per line.
  Heading(run, "---------- Private Libraries in Use: ");
  ListMatches(run, directory, "*.LIB");

  Heading(run, "---------- Checking KIVRAN.IDX:");
  CheckNodeIndex(run.host);

  Heading(run, "---------- Checking for FLO file consistency:");
  const std::string area = run.config.FlashArea;
  const std::string everyFlowFile = run.FilesOf("*").Flow();
  std::vector<std::string> flowFiles;
  // The Kivran area is mostly the directory read above already.
  const bool here = run.host.fs.SameDirectory(area, "");
  const WildcardPattern flowPattern(NodeFiles{"", "*"}.Flow());
  std::vector<FoundEntry> searched;
  if (!here) searched = run.host.fs.Search(everyFlowFile, SearchKind::AnyNames);
  for (const FoundEntry& entry : here ? directory : searched)
    if (!here || flowPattern.Matches(entry.name)) flowFiles.push_back(area + entry.name);
  CheckFlowFiles(run, flowFiles);

  Heading(run, "---------- Log Files Located: ");
  ListMatches(run, directory, "*.LOG");

  // Not part of the DOS check: where the drive letters lead on this host.
  Heading(run, "---------- Drive Mapping:");
  ListDriveMapping(run);
}

}  // namespace talvo::utils
