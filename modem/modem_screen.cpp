#include "modem/modem_screen.h"

#include "core/program_info.h"
#include "core/prompts.h"
#include "core/text.h"

namespace talvo::modem {

// Entries 46 to 50 are the generic and default configurations.
constexpr int FirstGenericEntry = 46;

void ShowModemBanner(Console& console) {
  console.SetColour(colour::White, colour::Black);
  console.ClearScreen();
  console.WriteLine(std::string(16, ' ') + SuiteTitle("Modem Selection Utility"));
  console.WriteLine();
}

void ShowModemMenu(Console& console, const ModemTable& table) {
  for (int number = 1; number <= ModemCount; ++number) {
    console.SetForeground(colour::White);
    console.Write(RightAligned(number, 2) + ": ");
    console.SetForeground(number < FirstGenericEntry ? colour::Cyan : colour::Yellow);
    console.Write(table[number - 1].ModemName);
    console.SetForeground(colour::LightGrey);
    console.Write("       ");
    if (number % 3 == 0) console.WriteLine();
  }
  console.WriteLine();
  console.WriteLine();
}

void ShowSelectionQuestion(Console& console) {
  console.SetForeground(colour::White);
  console.WriteLine("Please enter the number which corresponds to the modem you are using with");
  console.WriteLine(
      "TALVO.   If you do not see the modem you are using,  just press [" + std::string(EnterGlyph) +
      "] on");
  console.Write("your keyboard or select the closest model.");
  console.SetForeground(colour::LightRed);
  console.Write("   What is your selection: ");
  console.SetForeground(colour::LightGrey);
}

}  // namespace talvo::modem
