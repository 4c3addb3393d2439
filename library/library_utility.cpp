#include "library/library_utility.h"

#include <string_view>

#include "core/full_screen.h"
#include "core/outside_names.h"
#include "core/program_info.h"
#include "library/browser.h"
#include "library/command_line.h"
#include "library/control_file.h"
#include "library/file_messages.h"
#include "library/program.h"
#include "library/retrieval.h"

namespace talvo::library {

void WriteBanner(Console& console) {
  console.ClearScreen();
  console.WriteLine();
  console.WriteLine(std::string(18, ' ') + std::string(MakerName));
  console.WriteLine(std::string(23, ' ') + "TALVOLIB Extended Library Utility");
  console.WriteLine(std::string(33, ' ') + "Version: " + std::string(SuiteVersion));
  console.WriteLine();
  console.WriteLine();
  console.WriteLine();
}

void WriteUsage(Console& console) {
  const std::string indent(25, ' ');
  const auto block = [&](std::string_view head, std::initializer_list<std::string_view> more) {
    console.WriteLine(head);
    for (const std::string_view line : more) console.WriteLine(indent + std::string(line));
  };
  block("TALVOLIB L ............. File TALVO Messages to a LIBrary.",
        {"Messages are filed based upon the commands given",
         "in the control file TALVOLIB.CTL which must be", "located in this same directory."});
  console.WriteLine();
  console.WriteLine();
  block("TALVOLIB M [libname] ... Manually Scan a LIBrary.",
        {"Read messages in a LIBrary file.  Move messages to",
         "the current TALVO library.  Move the entire LIBrary",
         "[or up to 100 messages] to the current TALVO library."});
  console.WriteLine();
  console.WriteLine();
  block("TALVOLIB R libname ..... Retrieve Messages to TALVO Library.",
        {"Move the entire specified LIBrary [or up to 100",
         "messages] into the current TALVO library."});
}

int Run(Host& host, const std::vector<std::string>& args) {
  WriteBanner(host.console);
  const ControlFile control = LoadControlFile(host);
  const ModeChoice choice = ChooseMode(args);
  // Started by a command that arrived by mail, TALVOLIB reads only library
  // files of this area that are not protected.
  if (RunsFromRemoteProgramming(host) && !choice.LibraryName.empty()) {
    const std::string fileName = LibraryFileName(choice.LibraryName);
    if (const auto refused = CheckNameToRead(host, "", fileName)) {
      host.console.WriteLine(RefusalLine(*refused, fileName));
      return 1;
    }
  }
  switch (choice.Mode) {
    case LibraryMode::Usage: WriteUsage(host.console); return 1;
    case LibraryMode::File: FileMessages(host, control); break;
    case LibraryMode::Browse:
      RequireFullScreen(host.console);
      BrowseLibrary(host, choice.LibraryName);
      break;
    case LibraryMode::Retrieve: RetrieveLibrary(host, choice.LibraryName); break;
  }
  host.console.WriteLine();
  host.console.WriteLine();
  return 0;
}

}  // namespace talvo::library
