#include "platform/program_help.h"

#include <gtest/gtest.h>

namespace talvo {
namespace {

const ProgramHelp kHelp{"TALVOXX", "Usage: TALVOXX\nSee: man talvoxx", "1.40"};

struct InformationCase {
  std::vector<std::string> args;
  std::optional<std::string> text;
};

TEST(InformationText, AnswersOnlyTheInformationOptionsAsFirstArgument) {
  const std::string help = "Usage: TALVOXX\nSee: man talvoxx\n";
  const std::string version = "TALVOXX 1.40 (TALVO V.E.L.D.O. utility suite)\n";
  const std::vector<InformationCase> cases = {
      {{"--help"}, help},
      {{"-h"}, help},
      {{"-h", "KIVRAN.RAW"}, help},
      {{"--version"}, version},
      {{}, std::nullopt},
      {{"S", "--help"}, std::nullopt},  // a file or an address named --help
      {{"-H"}, std::nullopt},
      {{"-help"}, std::nullopt},
      {{"--check"}, std::nullopt},
      {{"-"}, std::nullopt},
  };
  for (const InformationCase& c : cases) {
    SCOPED_TRACE(c.args.empty() ? "(none)" : c.args.front());
    EXPECT_EQ(InformationText(kHelp, c.args), c.text);
  }
}

}  // namespace
}  // namespace talvo
