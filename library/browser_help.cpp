// H)elp: one screen on the commands of the browser.

#include <array>
#include <string>
#include <string_view>

#include "core/prompts.h"
#include "library/browser.h"

namespace talvo::library {

namespace {

// Each item is followed by an empty line.
constexpr std::array<std::array<std::string_view, 4>, 9> HelpItems{{
    {"C)urrent ........ Display the current message again."},
    {"D)OS ............ Pass a command to DOS using the current library file name",
     "                  as an argument.  Alternatively, pass any command to DOS."},
    {"F)ind ........... Search entire library for a string."},
    {"H)elp ........... This HELP screen."},
    {"N)ext ........... Display the next message in the library.  Alternatively, ",
     "                  press [\x11\xC4\xC4\xD9] to display the next message."},
    {"L)ib ............ Specify a new LIBrary to use."},
    {"M)ode ........... Toggle INDEX or VERBOSE display mode."},
    {"R)etrieve ....... Send the current message to your TALVO library or send the",
     "                  entire library you are currently using to the TALVO library.",
     "                  The maximum number of messages which can be retrieved to the",
     "                  TALVO library is 100."},
    {"S)tart again .... Restart at the beginning of this library."},
}};

}  // namespace

LibraryBrowser::Step LibraryBrowser::Help() {
  console_.ClearScreen();
  console_.SetForeground(colour::LightGrey);
  for (const auto& item : HelpItems) {
    for (const std::string_view line : item)
      if (!line.empty()) console_.WriteLine(line);
    console_.WriteLine();
  }
  Ask(console_, "Press [" + std::string(EnterGlyph) + "] to proceed : ");
  WaitForEnter(console_);
  return Step::ShowNext;
}

}  // namespace talvo::library
