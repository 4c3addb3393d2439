#pragma once
// The sample node "Harbour Point" (12/345) in a temporary directory that is
// its drive C:, prepared as TALVOSET prepares it, for running the built TALVOU
// in C:\KIVRAN\ as a user would.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/scramble.h"
#include "tests/support/test_support.h"

namespace talvo {

class TalvouNode : public test::TemporaryDirectoryTest {
 protected:
  static constexpr const char* Banner =
      "                  TALVO Veldoran \r\n"
      "                                System Utilities\r\n"
      "                                 Version   1.40\r\n\r\n";

  TalvouNode() : kivran(temp_ / "KIVRAN") {
    std::filesystem::copy(std::string(TALVO_SOURCE_DIR) + "/samples/node", temp_.path(),
                          std::filesystem::copy_options::recursive);
    // KIVRAN.CFG and KIVRAN.IDX as TALVOSET writes them: comments dropped,
    // the configuration scrambled.
    std::string config;
    for (const std::string& line : SourceLines("KIVRAN.RAW", "!"))
      config += ScrambleLine(line) + "\r\n";
    test::WriteFile(kivran + "/KIVRAN.CFG", config);
    test::WriteFile(kivran + "/KIVRAN.IDX", test::CrLfLines(SourceLines("TALVO.RAW", "!;")));
  }

  test::RunResult Talvou(const std::vector<std::string>& arguments, const std::string& input = "") {
    test::RunOptions options;
    options.arguments = arguments;
    options.workingDirectory = kivran;
    options.setEnvironment["TALVO_DRIVE_C"] = temp_.path();
    options.input = input;
    options.fakeTime = !test::FakeTimeLibrary().empty();
    return test::RunBuiltProgram("TALVOU", options);
  }

  std::string Path(const std::string& name) const { return kivran + "/" + name; }
  std::string Read(const std::string& name) const { return test::ReadFile(Path(name)); }
  void Write(const std::string& name, const std::vector<std::string>& lines) const {
    test::WriteFile(Path(name), test::CrLfLines(lines));
  }
  bool Exists(const std::string& name) const { return test::FileExists(Path(name)); }
  static std::string Lines(const std::vector<std::string>& lines) { return test::CrLfLines(lines); }

  const std::string kivran;

 private:
  std::vector<std::string> SourceLines(const std::string& name, const std::string& commentMarks) {
    std::vector<std::string> lines;
    std::string text = test::ReadFile(kivran + "/" + name);
    std::size_t start = 0;
    while (start < text.size()) {
      std::size_t end = text.find('\n', start);
      if (end == std::string::npos) end = text.size();
      std::string line = text.substr(start, end - start);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.empty() || commentMarks.find(line[0]) == std::string::npos) lines.push_back(line);
      start = end + 1;
    }
    return lines;
  }
};

}  // namespace talvo
