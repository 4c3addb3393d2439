// TALVOU's start and its choice of utility.

#include "core/program_info.h"
#include "core/prompts.h"
#include "core/text.h"
#include "platform/file_system.h"
#include "utils/program.h"
#include "utils/talvou.h"
#include "utils/outside_arguments.h"
#include "utils/talvou_commands.h"

namespace talvo::utils {

namespace {

constexpr std::size_t AnswerLength = 255;

// The first argument is compared as a whole, a letter in either case.
bool Is(std::string_view argument, char letter) {
  return argument.size() == 1 && UpperChar(argument[0]) == letter;
}

void ShowUsage(const UtilityRun& run) {
  run.Line("These utilities are designed to help you use some of the advanced features");
  run.Line("of the TALVO Veldoran.  Functions marked with");
  run.Line("an asterisk may be used in an unattended mode.");
  run.Line();
  run.Line("You must use TWO or MORE command line arguments such as:");
  run.Line();
  run.Line("  TALVOU A [FLS filename]  ..... append to an FLS/FLO file.");
  run.Line("* TALVOU B [n]             ..... sound bell for [n] seconds.");
  run.Line("* TALVOU D [n]             ..... delay for [n] seconds.");
  run.Line("* TALVOU E POLL            ..... delete polls from library.");
  run.Line("* TALVOU F [filename]      ..... show files, wildcards OK.");
  run.Line("* TALVOU G [address]       ..... send poll with file request.");
  run.Line("* TALVOU P [address] [fn]  ..... to create a poll, attach file[s].");
  run.Line("* TALVOU U [filename]      ..... unappend an appended Flash Message.");
  run.Line("* TALVOU - [address]       ..... unsend waiting Flash Message.");
  run.Line("* TALVOU + [address]       ..... resend waiting HLO Message.");
  run.Line("* TALVOU S CHECK           ..... system check - can be piped.");
  run.Line("* TALVOU R [address] [to_name] [textfilename] for ROBOT Utility.");
}

void ShowBanner(const UtilityRun& run) {
  run.Line(std::string(18, ' ') + std::string(MakerName) + " ");
  run.Line("                                System Utilities");
  run.Line("                                 Version   " + std::string(SuiteVersion));
  run.Line();
}

// Runs the utility the first argument names. Returns false when the program
// is to end at once (after a robot message).
bool RunChosenUtility(UtilityRun& run) {
  const std::string& first = run.Arg(1);
  if (Is(first, 'M')) {
    MailCostSummary(run);
    return true;
  }
  if (run.ArgCount() < 2) {
    ShowUsage(run);
    return true;
  }
  // The tests run in this order and do not stop at a match; since the first
  // argument is one word, at most one of them matches.
  if (first == "r" || (first == "R" && run.ArgCount() > 3)) {
    CreateRobotMessage(run);
    return false;
  }
  if (Is(first, 'G')) CreatePoll(run, true);
  if (first == "-" && !run.Arg(2).empty()) UnsendMail(run);
  if (first == "+" && !run.Arg(2).empty()) ResendMail(run);
  if (Is(first, 'P')) CreatePoll(run, false);
  if (Is(first, 'F') && MayReadArgument(run, run.Arg(2))) ShowFiles(run);
  if (Is(first, 'A')) AppendToMessage(run);
  if (Is(first, 'E')) DeletePolls(run);
  if (!Is(first, 'D')) {
    if (Is(first, 'U') && MayReadArgument(run, run.Arg(2))) UnappendMessages(run, run.Arg(2));
    if (Is(first, 'B')) SoundBell(run);
    if (Is(first, 'S')) {
      run.Line();
      run.Line("---------- System Check:");
      SystemCheck(run);
    }
  } else {
    DelayCountdown(run);
  }
  return true;
}

}  // namespace

const std::string& UtilityRun::Arg(std::size_t n) const {
  static const std::string none;
  return n >= 1 && n <= args.size() ? args[n - 1] : none;
}

std::string UtilityRun::ReadAnswer() const { return ReadAnswerLine(host.console, AnswerLength); }

int Run(Host& host, const std::vector<std::string>& args) {
  UtilityRun run{host, args, {}, false};
  const std::string& first = run.Arg(1);
  run.quiet = (first == "-" || first == "+") && run.ArgCount() >= 3;
  if (!run.quiet) host.console.ClearScreen();
  if (Is(first, 'S')) {
    run.Line();
    run.Line("TALVOU System Check...");
    run.Line();
  }
  run.config = LoadShortConfig(host, ShortConfigVariant::Utilities);
  // The Kivran area is used as a prefix, so it keeps its trailing "\".
  CompleteAreas(run.config.FlashArea, run.config.InboundArea, KivranFromInbound::AsPrefix);
  if (!run.config.FlashArea.empty()) {
    if (!run.quiet) ShowBanner(run);
    if (!RunChosenUtility(run)) return 0;
  }
  host.console.SetCursorShape(CursorShape::Underline);
  return 0;
}

}  // namespace talvo::utils
