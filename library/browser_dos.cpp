// D)OS: runs a command the user types, with the library file's name as its
// first parameter unless the command ends in a period or starts the remote
// module. The library file is closed meanwhile, so the command may change it.

#include <string>

#include "core/prompts.h"
#include "core/text.h"
#include "library/browser.h"

namespace talvo::library {

namespace {
constexpr std::size_t CommandLength = 128;
}  // namespace

LibraryBrowser::Step LibraryBrowser::DosCommand() {
  console_.ClearScreen();
  console_.WriteLine();
  console_.WriteLine("The name of your Libary File will be passed as the first parameter.");
  console_.WriteLine("The Library File will be closed so that you may edit it if you choose.");
  console_.WriteLine();
  console_.WriteLine("To pass a command to DOS without appending the Library File name, add");
  console_.WriteLine("a single period after the command (example: DIR *.LIB .).");
  console_.WriteLine();
  library_.Close();
  console_.WriteLine();
  console_.Write("DOS Command to execute: ");
  std::string typed = ReadAnswerLine(console_, CommandLength);
  if (!typed.empty()) {
    std::string command = UpperCase(typed);
    bool passLibrary = true;
    if (command.back() == '.') {
      command.pop_back();
      typed.pop_back();
      passLibrary = false;
    }
    if (Contains(command, "TALVORM")) passLibrary = false;
    // A DOS interpreter gets the command upper-cased as always; the host
    // shell tells letter cases apart, so it gets the command as typed. The
    // library name is outside text: under the shell it is quoted.
    const std::string& run = host_.commands.UsesComspec() ? command : typed;
    host_.commands.Run(run + " " +
                       (passLibrary ? host_.commands.SplicePath(currentLibrary_) : std::string()));
    console_.WriteLine();
    Ask(console_, "Press [" + std::string(EnterGlyph) + "] to proceed...");
    WaitForEnter(console_);
  }
  return NowAtStart();
}

}  // namespace talvo::library
