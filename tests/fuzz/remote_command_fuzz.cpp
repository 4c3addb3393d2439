// The remote command line as TALVOEX splits and checks it: each input line is
// a programming line of a message from an authorised sender, tried against
// the prefixes RUN and RUN TALVOU P. Whatever runs must hold nothing that a
// shell would act on, must run without a shell and marked as a command from
// mail, and its words must be the command's own; every word is then tried as
// a file name by the rule for names from outside.
#include "core/outside_names.h"
#include "extended/remote_commands.h"
#include "platform/posix_command_runner.h"
#include "platform/wildcard.h"
#include "tests/fuzz/fuzz_host.h"

namespace {

void CheckRun(const std::string& recorded) {
  using namespace talvo;
  using namespace talvo::extended;
  const std::string marker = std::string(RemoteProgrammingVariable) + "=MAIL: ";
  if (!recorded.starts_with(marker)) fuzz::Fault("A command from mail ran unmarked");
  const std::string command = recorded.substr(marker.size());
  if (command.find_first_of(";&|<>`$()\r\n") != std::string::npos)
    fuzz::Fault("A command with shell characters ran: " + command);
  if (IsRefusedCommand(command)) fuzz::Fault("A refused command ran: " + command);
  // The words are the command's text without its blanks and tabs, in order.
  std::string joined;
  for (const std::string& word : CommandWords(command)) {
    if (word.empty() || word.find_first_of(" \t") != std::string::npos)
      fuzz::Fault("A word holds a blank");
    joined += word;
  }
  std::string text;
  for (char c : command)
    if (c != ' ' && c != '\t') text += c;
  if (joined != text) fuzz::Fault("The words are not the command's own: " + command);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace talvo;
  using namespace talvo::extended;
  fuzz::FuzzHost& fuzzHost = fuzz::NewHost();
  Host& host = fuzzHost.host();
  fuzz::WriteFile("KIVRAN.CFG", "secret\r\n");
  fuzz::WriteFile("ATTACH.ZIP", "attached\r\n");
  fuzz::WriteFile("INBOUND/12400A.FLS", std::string_view(reinterpret_cast<const char*>(data), size));

  fuzz::RunGuarded([&] {
    ExtendedRun run{host, {}, {}, {"RUN", "RUN TALVOU P"}};
    RunRemoteProgramming(run, "INBOUND\\12400A.FLS");
    for (const std::string& recorded : fuzzHost.fake.commands.runsWithoutShell()) {
      CheckRun(recorded);
      for (const std::string& word : CommandWords(recorded)) {
        const auto refusal = CheckNameToRead(host, "", word);
        if (!refusal && IsProtectedName(word)) fuzz::Fault("A protected name was let through");
        if (!refusal && HasWildcards(word)) fuzz::Fault("A wildcard was let through");
      }
    }
  });
  return 0;
}
