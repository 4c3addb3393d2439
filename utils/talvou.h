#pragma once
// TALVOU, the command-line utilities: one utility per run, chosen by the
// first argument. Keys come from standard input and the output goes to
// standard output, so that the unattended utilities can be fed and redirected.

#include <string>
#include <string_view>
#include <vector>

#include "core/node_files.h"
#include "core/short_config.h"
#include "platform/host.h"

namespace talvo::utils {

// What every utility of one run works with.
struct UtilityRun {
  Host& host;
  std::vector<std::string> args;  // the arguments after the program name
  ShortConfig config;
  bool quiet = false;  // no clearing, no banner, no hold/release messages

  // Argument n counted from 1, empty when missing.
  const std::string& Arg(std::size_t n) const;
  std::size_t ArgCount() const { return args.size(); }

  void Write(std::string_view text) const { host.console.Write(text); }
  void Line(std::string_view text = {}) const { host.console.WriteLine(text); }
  // Reads a line from the keyboard; the Enter that ends it ends the screen line.
  std::string ReadAnswer() const;
  // The outbound files of a node, in the Kivran area.
  NodeFiles FilesOf(const std::string& base) const { return {config.FlashArea, base}; }
};

}  // namespace talvo::utils
