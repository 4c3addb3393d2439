#include "modem/modem_selection.h"

#include <string>

#include "core/full_screen.h"
#include "core/node_lock_guard.h"
#include "core/prompts.h"
#include "core/text.h"
#include "modem/modem_configuration.h"
#include "modem/modem_screen.h"
#include "modem/modem_table.h"
#include "modem/program.h"
#include "platform/exit.h"

namespace talvo::modem {

namespace {

constexpr std::string_view SetupProgram = "TALVOSET.EXE";
// Room for any number; a longer answer is not a selection either way.
constexpr std::size_t AnswerLength = 40;

[[noreturn]] void Refuse(Console& console, std::string_view message, int code) {
  console.WriteLine(message);
  EndProgram(code);
}

// Asks until the answer is a valid selection.
int AskForModem(Host& host, ModemTable& table) {
  for (;;) {
    BlankModemTable(table);
    ShowModemBanner(host.console);
    if (!host.fs.OpenText(ConfigurationSource))
      Refuse(host.console, "Sorry, KIVRAN.RAW is not located in this directory.", 0);
    if (host.commands.FindProgram(SetupProgram).empty())
      Refuse(host.console, "Sorry, TALVOSET.EXE is not located in this directory.", 0);
    FillModemTable(table);
    ShowModemMenu(host.console, table);
    ShowSelectionQuestion(host.console);
    const int selection = SelectionOfAnswer(ReadAnswerLine(host.console, AnswerLength));
    if (IsValidSelection(selection)) return selection;
  }
}

void ShowSelection(Console& console, const ModemEntry* modem) {
  console.ClearScreen();
  console.WriteLine();
  console.WriteLine();
  if (modem)
    console.WriteLine("You have selected modem configuration: " + modem->ModemName);
  else
    console.WriteLine("You have selected the default TALVO modem configuration.");
  console.WriteLine();
  console.Write("Processing...");
}

void RunSetup(Host& host) {
  const std::string program = host.commands.FindProgram(SetupProgram);
  if (program.empty())
    Refuse(host.console, "Sorry, TALVOSET.EXE is not located in this directory.", 1);
  host.console.Flush();
  host.commands.Run(host.commands.UsesComspec() ? program : ShellQuote(program));
}

}  // namespace

int SelectionOfAnswer(std::string_view answer) {
  return answer.empty() ? -1 : NumberOfAnswer(answer);
}

bool IsValidSelection(int selection) { return selection >= -1 && selection <= ModemCount; }

int Run(Host& host, const std::vector<std::string>& args) {
  RequireFullScreen(host.console);
  ModemTable table;
  const int selection = AskForModem(host, table);
  const ModemEntry* modem = selection > 0 ? &table[selection - 1] : nullptr;
  ShowSelection(host.console, modem);

  // KIVRAN.RAW is read and replaced under the node lock; TALVOSET runs later,
  // without it.
  const ModemSettingResult result = [&] {
    NodeLockGuard lock(host);
    return WriteModemSetting(host.fs, modem);
  }();
  host.console.Write("\r");
  host.console.ClearToEndOfLine();
  switch (result) {
    case ModemSettingResult::Written:
      break;
    case ModemSettingResult::SourceMissing:
      Refuse(host.console, "Unable to locate KIVRAN.RAW in this directory.", 0);
    case ModemSettingResult::SourceReadOnly:
      Refuse(host.console, "KIVRAN.RAW is read-only. It was not changed.", 1);
    case ModemSettingResult::CopyNotWritten:
      Refuse(host.console, "Unable to write KIVRAN.TMP. KIVRAN.RAW was not changed.", 1);
    case ModemSettingResult::SourceNotReplaced:
      Refuse(host.console, "Unable to replace KIVRAN.RAW. It was not changed.", 1);
  }
  RunSetup(host);
  return 0;
}

}  // namespace talvo::modem
