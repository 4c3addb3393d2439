#pragma once
// What every fuzz target needs: a private working directory that each input
// finds empty, a host whose console and commands go nowhere and whose file
// system cannot reach beyond that directory, and a way to run program code
// that may end the program.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host.h"
#include "platform/testing/fake_host.h"
#include "tests/fuzz/confined_file_system.h"

namespace talvo::fuzz {

// The drive that stands for the working directory: "K:\" is its root, so
// settings can name areas there the way a node's configuration does.
inline constexpr std::string_view AreaDrive = "K:\\";

// The host of one input: the virtual console (keys pushed by the target),
// the fixed clock, an empty environment and the recording command runner.
class FuzzHost {
 public:
  explicit FuzzHost(FileSystem& fs)
      : host_{fs, fake.console, fake.clock, fake.env, fake.commands} {}
  FuzzHost(const FuzzHost&) = delete;
  FuzzHost& operator=(const FuzzHost&) = delete;

  Host& host() { return host_; }

  FakeHost fake;

 private:
  Host host_;
};

// A fresh host for the next input. The working directory (a private temporary
// directory, made by the first call) is emptied of everything earlier inputs
// left there.
FuzzHost& NewHost();

// Files of the working directory; the name is a host path below it
// ("INBOUND/TECH.FLS"), directories are made as needed.
void WriteFile(std::string_view name, std::string_view bytes);
void WriteInput(std::string_view name, const std::uint8_t* data, std::size_t size);
// Lines joined with CR LF after each, as the suite writes text files.
std::string CrLfLines(const std::vector<std::string>& lines);

// A Flash Message in the layout the suite writes: address line, header,
// body, "--* " trailer lines and tag line.
std::string SampleMessage(std::string_view from, std::string_view subject,
                          std::string_view body);
// Node 12/345 as TALVORTE and TALVOCON see it: KIVRAN.CFG names the working
// directory as Kivran area and its INBOUND\ as inbound area.
void WriteRoutingNode();

// True when some file below the working directory holds the text. The
// targets mark the mail they set out with, and a run may move mail from
// file to file but must never lose it.
bool AreaHolds(std::string_view text);
// Ends the process with the text on stderr: the fuzzer reports a crash.
[[noreturn]] void Fault(std::string_view text);

// The input split at the first separator byte: the part before it (the keys
// that the target pushes, say) and the part after it. Without a separator
// the whole input is the second part.
struct SplitInput {
  std::string_view first;
  std::string_view second;
  bool separated = false;
};
SplitInput SplitAt(const std::uint8_t* data, std::size_t size, char separator);

// Runs program code with the working directory as the file system's current
// directory (the process's own is left alone).
// Ending the program (EndProgram) is an ordinary outcome; any other exception
// escapes, so that the fuzzer reports it.
void RunGuarded(const std::function<void()>& body);

}  // namespace talvo::fuzz
