#include "tests/support/node_fixture.h"

#include <algorithm>
#include <filesystem>

#include "core/scramble.h"
#include "platform/exit.h"

namespace talvo::test {

NodeTest::NodeTest() : nodeFs(fake.env, root_ / "KIVRAN") {
  test::MakeDirectories(Kivran());
  test::MakeDirectories(Inbound());
  fake.env.Set("TALVO_DRIVE_C", root_.path());
  console.WhenKeysRunOut([this](VirtualConsole&) {
    if (answers_.empty()) return;
    const auto answer = std::move(answers_.front());
    answers_.pop_front();
    answer();
  });
}

std::string NodeTest::Root(std::string_view name) const {
  return name.empty() ? root_.path() : root_ / name;
}

std::string NodeTest::Kivran(std::string_view name) const {
  return root_ / ("KIVRAN/" + std::string(name));
}

std::string NodeTest::Inbound(std::string_view name) const {
  return root_ / ("INBOUND/" + std::string(name));
}

std::string NodeTest::PathOf(std::string_view name) const {
  if (!name.empty() && name.front() == '/') return std::string(name);
  return name.empty() ? root_ / "KIVRAN" : Kivran(name);
}

void NodeTest::WriteFile(const std::string& name, std::string_view bytes) const {
  test::WriteFile(PathOf(name), bytes);
}

void NodeTest::WriteLines(const std::string& name, const std::vector<std::string>& lines) const {
  WriteFile(name, CrLfLines(lines));
}

std::string NodeTest::ReadFile(const std::string& name) const { return test::ReadFile(PathOf(name)); }

bool NodeTest::FileExists(const std::string& name) const { return test::FileExists(PathOf(name)); }

void NodeTest::MakeDirectories(const std::string& name) const {
  test::MakeDirectories(PathOf(name));
}

std::vector<std::string> NodeTest::ListDirectory(const std::string& name) const {
  return test::ListDirectory(PathOf(name));
}

int NodeTest::FileModeBits(const std::string& name) const {
  return test::FileModeBits(PathOf(name));
}

void NodeTest::SetModeBits(const std::string& name, int bits) const {
  std::error_code error;
  std::filesystem::permissions(PathOf(name), static_cast<std::filesystem::perms>(bits), error);
  if (error) ADD_FAILURE() << "cannot change the mode of " << name << ": " << error.message();
}

bool NodeTest::RemoveFile(const std::string& name) const {
  std::error_code ignored;
  return std::filesystem::remove(PathOf(name), ignored);
}

void NodeTest::MakeExecutable(const std::string& name) const {
  std::error_code error;
  std::filesystem::permissions(PathOf(name), std::filesystem::perms::owner_exec,
                               std::filesystem::perm_options::add, error);
  if (error) ADD_FAILURE() << "cannot make " << name << " executable: " << error.message();
}

void NodeTest::ClearKivranArea() const {
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(PathOf(""), ignored))
    std::filesystem::remove_all(entry.path(), ignored);
}

void NodeTest::WriteConfig(const std::vector<std::string>& plainLines) const {
  std::vector<std::string> scrambled;
  for (const std::string& line : plainLines) scrambled.push_back(ScrambleLine(line));
  WriteLines("KIVRAN.CFG", scrambled);
}

void NodeTest::WriteNodeConfig() const {
  WriteConfig({"SYSTEM Harbour Point", "NET 12", "NODE 345", "FLASHAREA " + area,
               "INBOUND " + inboundArea});
}

void NodeTest::ExpectCells(const VirtualConsole& screen, int row, int column,
                           const std::string& text, int foreground) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const ScreenCell& cell = screen.Cell(column + static_cast<int>(i), row);
    EXPECT_EQ(cell.character, text[i]) << "row " << row << " column " << column + i;
    EXPECT_EQ(cell.foreground, foreground) << "row " << row << " column " << column + i;
  }
}

std::string NodeTest::Progress(const std::string& screen, std::string_view banner) {
  EXPECT_EQ(screen.substr(0, banner.size()), banner) << screen;
  std::string middle = screen.substr(std::min(screen.size(), banner.size()));
  if (middle.ends_with("Done.\r\n\r\n")) middle.resize(middle.size() - 9);
  return middle;
}

int NodeTest::RunEntry(ProgramEntry entry, const std::vector<std::string>& args) {
  return RunEntryOn(host, entry, args);
}

int NodeTest::RunEntryOn(Host& on, ProgramEntry entry, const std::vector<std::string>& args) {
  return RunProgram([&] { return entry(on, args); });
}

void NodeTest::WhenAsked(std::function<void()> answer) { answers_.push_back(std::move(answer)); }

RunOptions NodeTest::NodeOptions() const {
  RunOptions options;
  options.workingDirectory = Kivran();
  options.setEnvironment["TALVO_DRIVE_C"] = root_.path();
  options.unsetEnvironment.push_back("COMSPEC");
  return options;
}

}  // namespace talvo::test
