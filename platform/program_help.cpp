#include "platform/program_help.h"

#include <cerrno>

#include <unistd.h>

namespace talvo {

namespace {

bool WriteStandardOutput(std::string_view text) {
  while (!text.empty()) {
    const ssize_t n = write(STDOUT_FILENO, text.data(), text.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    text.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace

std::optional<std::string> InformationText(const ProgramHelp& help,
                                           const std::vector<std::string>& args) {
  if (args.empty()) return std::nullopt;
  const std::string& first = args.front();
  if (first == "--help" || first == "-h") {
    std::string text(help.text);
    if (!text.empty() && text.back() != '\n') text.push_back('\n');
    return text;
  }
  if (first == "--version")
    return std::string(help.name) + " " + std::string(help.version) +
           " (TALVO V.E.L.D.O. utility suite)\n";
  return std::nullopt;
}

std::optional<int> AnswerInformationOption(const ProgramHelp& help,
                                           const std::vector<std::string>& args) {
  const std::optional<std::string> text = InformationText(help, args);
  if (!text) return std::nullopt;
  return WriteStandardOutput(*text) ? 0 : 1;
}

}  // namespace talvo
