#include "modem/modem_configuration.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "platform/host.h"
#include "platform/testing/faulty_file_system.h"
#include "tests/support/node_fixture.h"
#include "tests/support/test_support.h"

namespace talvo::modem {
namespace {

using test::CrLfLines;
using test::ReadFile;
using test::WriteFile;

TEST(KeepConfigurationLineTest, DropsModemLinesAndEmptyLinesAndUpperCasesTheRest) {
  struct Case {
    const char* line;
    const char* kept;  // nullptr: dropped
  };
  const Case cases[] = {
      {"MODEMINIT ATZ", nullptr},
      {"modeminit atz", nullptr},
      {";Modem in Use: Zoom 2400", nullptr},
      {"SYSTEM my modem in use here", nullptr},
      {"", nullptr},
      {"MODEMINIT", "MODEMINIT"},
      {"PREMODEMINIT ATZ", "PREMODEMINIT ATZ"},
      {" MODEMINIT ATZ", " MODEMINIT ATZ"},
      {"   ", "   "},
      {"! comment", "! COMMENT"},
      // The value keeps its letter case, as the configuration readers keep it.
      {"MessageLine Hello \xE4", "MESSAGELINE Hello \xE4"},
      {"MESSAGELINE  Welcome, caller!", "MESSAGELINE  Welcome, caller!"},
      {" messageline lower", " MESSAGELINE LOWER"},
  };
  for (const Case& c : cases) {
    std::string kept;
    EXPECT_EQ(KeepConfigurationLine(c.line, kept), c.kept != nullptr) << c.line;
    if (c.kept) {
      EXPECT_EQ(kept, c.kept) << c.line;
    }
  }
}

// A directory where the copy can be written but not renamed.
struct RenameRefused : FaultyFileSystem {
  using FaultyFileSystem::FaultyFileSystem;
  bool Rename(std::string_view, std::string_view, bool) override { return false; }
};

class ModemSettingTest : public test::NodeTest {
 protected:
  const std::string source_ = CrLfLines(
      {"system Test Node", "", "ModemInit ATZ", ";Modem in Use: Old Modem", "! note", "BAUD 2400"});
  ModemTable table_;
  void SetUp() override {
    FillModemTable(table_);
    WriteFile("KIVRAN.RAW", source_);
  }
  const ModemEntry* Modem(int number) { return &table_[number - 1]; }
};

TEST_F(ModemSettingTest, WritesTheModemLinesAfterTheKeptLines) {
  struct Case {
    const ModemEntry* modem;
    std::vector<std::string> added;
  };
  const std::vector<std::string> kept = {"SYSTEM TEST NODE", "! NOTE", "BAUD 2400"};
  const Case cases[] = {
      {nullptr, {}},
      {Modem(47), {";Modem in Use: Hayes Type 2400", "MODEMINIT E0Q0V1X4&C1S7=30S0=0"}},
      {Modem(50), {";Modem in Use: TALVO Default  "}},
      {Modem(42), {}},
      {Modem(2),
       {";Modem in Use: Anchor 96E4    ", R"(MODEMINIT E0Q0V1X4&C1\N3\V0%C0&U1\Q3S7=30S0=0)"}},
  };
  for (const Case& c : cases) {
    WriteFile("KIVRAN.RAW", source_);
    ASSERT_EQ(WriteModemSetting(nodeFs, c.modem), ModemSettingResult::Written);
    std::vector<std::string> lines = kept;
    lines.insert(lines.end(), c.added.begin(), c.added.end());
    EXPECT_EQ(ReadFile("KIVRAN.RAW"), CrLfLines(lines));
    EXPECT_EQ(FileModeBits("KIVRAN.RAW"), 0600);
    EXPECT_EQ(ListDirectory(), std::vector<std::string>{"KIVRAN.RAW"});
  }
  // A second run replaces the modem lines instead of adding to them.
  ASSERT_EQ(WriteModemSetting(nodeFs, Modem(14)), ModemSettingResult::Written);
  ASSERT_EQ(WriteModemSetting(nodeFs, Modem(41)), ModemSettingResult::Written);
  EXPECT_EQ(ReadFile("KIVRAN.RAW"),
            CrLfLines({"SYSTEM TEST NODE", "! NOTE", "BAUD 2400", ";Modem in Use: Zoom 2400      ",
                       "MODEMINIT E0V1Q0X4&C1S7=30S0=0"}));
}

TEST_F(ModemSettingTest, LongLinesAreCopiedWhole) {
  WriteFile("KIVRAN.RAW", CrLfLines({"; " + std::string(200, 'x'), "MESSAGELINE " + std::string(300, 'y'),
                                     "BAUD 9600"}));
  ASSERT_EQ(WriteModemSetting(nodeFs, nullptr), ModemSettingResult::Written);
  EXPECT_EQ(ReadFile("KIVRAN.RAW"), CrLfLines({"; " + std::string(200, 'X'),
                                               "MESSAGELINE " + std::string(300, 'y'), "BAUD 9600"}));
}

TEST_F(ModemSettingTest, FailuresLeaveKivranRawAsItWasAndNoCopyBehind) {
  {
    FaultyFileSystem full(nodeFs);
    full.SetByteBudget(20);
    EXPECT_EQ(WriteModemSetting(full, Modem(47)), ModemSettingResult::CopyNotWritten);
  }
  {
    FaultyFileSystem noCopy(nodeFs);
    noCopy.MakeNotWritable("KIVRAN.TMP");
    EXPECT_EQ(WriteModemSetting(noCopy, Modem(47)), ModemSettingResult::CopyNotWritten);
  }
  {
    FaultyFileSystem readOnly(nodeFs);
    readOnly.MakeNotWritable("KIVRAN.RAW");
    EXPECT_EQ(WriteModemSetting(readOnly, Modem(47)), ModemSettingResult::SourceReadOnly);
  }
  {
    RenameRefused noRename(nodeFs);
    EXPECT_EQ(WriteModemSetting(noRename, Modem(47)), ModemSettingResult::SourceNotReplaced);
  }
  EXPECT_EQ(ReadFile("KIVRAN.RAW"), source_);
  EXPECT_EQ(ListDirectory(), std::vector<std::string>{"KIVRAN.RAW"});

  RemoveFile("KIVRAN.RAW");
  EXPECT_EQ(WriteModemSetting(nodeFs, Modem(47)), ModemSettingResult::SourceMissing);
  EXPECT_TRUE(ListDirectory().empty());
}

}  // namespace
}  // namespace talvo::modem
