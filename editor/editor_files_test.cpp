// The editor's files on the virtual console: loading, quoting, the save
// dialog and what it writes.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "editor/editor_test_fixture.h"
#include "editor/saving.h"

namespace talvo::editor {
namespace {

using talvo::test::CrLfLines;

class EditorFilesTest : public test::EditorTest {};

TEST_F(EditorFilesTest, QuotingTakesTheLinesBeforeTheMarkerEachAfterAQuoteSign) {
  WriteFile("FLASH.TXT", CrLfLines({"To: x", "Re: y", ""}));
  WriteFile("KIVRAN.005", CrLfLines({"Hello,", "a reply please.", "[APP]", "after"}));
  Keys("Y");
  Save();
  EXPECT_EQ(RunEditor({"FLASH.TXT", "KIVRAN.005"}), 0);
  EXPECT_EQ(ReadFile("FLASH.TXT"), CrLfLines({"To: x", "Re: y", "", ">Hello,", ">a reply please."}));
  EXPECT_NE(console().Transcript().find("Would you like to quote the message  [N/y] : "), std::string::npos);
  // Quoted, the append question is not asked.
  EXPECT_EQ(console().Transcript().find("Would you like to append"), std::string::npos);
}

TEST_F(EditorFilesTest, AppendingAtTheStartAsksForTheName) {
  WriteFile("NOTE.TXT", CrLfLines({"own"}));
  WriteFile("MORE.TXT", CrLfLines({"more", "[APP]", "not"}));
  Keys("y");
  h_.console.PushLine("MORE.TXT");
  Save();
  EXPECT_EQ(RunEditor({"NOTE.TXT"}), 0);
  EXPECT_EQ(ReadFile("NOTE.TXT"), CrLfLines({"own", "more"}));
  EXPECT_NE(console().Transcript().find("Name of text file to append [or [\x11\xC4\xC4\xD9]]    : MORE.TXT"),
            std::string::npos);
}

TEST_F(EditorFilesTest, AConfigurationSourceIsEditedWithoutQuestions) {
  WriteFile("KIVRAN.RAW", CrLfLines({"SYSTEM  two  blanks", "NODE 12/345"}));
  SetModeBits("KIVRAN.RAW", 0600);
  Extended(key::Insert);
  Keys("x");
  Save(true);  // no structure question
  EXPECT_EQ(RunEditor({"KIVRAN.RAW"}), 0);
  EXPECT_EQ(ReadFile("KIVRAN.RAW"), CrLfLines({"SYSTEM  two  blanks", "xNODE 12/345"}));
  EXPECT_EQ(FileModeBits("KIVRAN.RAW"), 0600);
  EXPECT_EQ(console().Transcript().find("Would you like"), std::string::npos);
  EXPECT_EQ(console().Transcript().find("Structure this text"), std::string::npos);
  EXPECT_EQ(console().Transcript().find("Formatting"), std::string::npos);
  EXPECT_FALSE(FileExists("KIVRAN.BAK"));  // nothing was lost: no copy
}

TEST_F(EditorFilesTest, LongLinesAreNamedOnceAndTheOriginalIsKeptBesideTheSavedFile) {
  const std::string original =
      CrLfLines({"SHORT", std::string(100, 'A'), "ok", std::string(70, 'B'), std::string(200, 'C')});
  WriteFile("KIVRAN.RAW", original);
  SetModeBits("KIVRAN.RAW", 0600);
  Then([&](VirtualConsole& c) {
    EXPECT_EQ(c.RowTrimmed(21), "Line 2 and 2 more are longer than 69 characters and will be cut on saving.");
    EXPECT_EQ(c.Cell(1, 21).foreground, colour::LightRed);
    c.PushExtended(key::Down);
  });
  Then([&](VirtualConsole& c) {
    EXPECT_EQ(c.RowTrimmed(21), "");  // said once
    Save(true);
  });
  EXPECT_EQ(RunEditor({"KIVRAN.RAW"}), 0);
  EXPECT_EQ(ReadFile("KIVRAN.BAK"), original);
  EXPECT_EQ(FileModeBits("KIVRAN.BAK"), 0600);
  EXPECT_EQ(FileModeBits("KIVRAN.RAW"), 0600);
  EXPECT_EQ(ReadFile("KIVRAN.RAW"), CrLfLines({"SHORT", std::string(69, 'A'), "ok", std::string(69, 'B'),
                                               std::string(69, 'C')}));
}

TEST_F(EditorFilesTest, OneLongLineIsNamedAlone) {
  WriteFile("NOTE.TXT", CrLfLines({std::string(80, 'x')}));
  Keys("N");
  Then([&](VirtualConsole& c) {
    EXPECT_EQ(c.RowTrimmed(21), "Line 1 is longer than 69 characters and will be cut on saving.");
    Quit();
  });
  EXPECT_EQ(RunEditor({"NOTE.TXT"}), 0);
}

TEST_F(EditorFilesTest, MoreThanOneHundredLinesAreCutWithAWarningAndKeptInTheBackup) {
  std::vector<std::string> lines;
  for (int i = 1; i <= 150; ++i) lines.push_back("line " + std::to_string(i));
  const std::string original = CrLfLines(lines);
  WriteFile("NOTE.TXT", original);
  Then([&](VirtualConsole& c) {
    EXPECT_TRUE(c.ShowsText("File is longer than 100 lines and will be truncated at line 100..."));
    EXPECT_TRUE(c.ShowsText("Press [\x11\xC4\xC4\xD9] to proceed:"));
    c.PushKey(key::Enter);
  });
  Then([&](VirtualConsole& c) {
    EXPECT_EQ(c.RowTrimmed(20).substr(0, 8), "line 100");
    EXPECT_EQ(c.WhereY(), 20);
    Save();
  });
  EXPECT_EQ(RunEditor({"NOTE.TXT"}), 0);
  lines.resize(100);
  EXPECT_EQ(ReadFile("NOTE.TXT"), CrLfLines(lines));
  EXPECT_EQ(ReadFile("NOTE.BAK"), original);
}

TEST_F(EditorFilesTest, ASaveThatCannotBeWrittenKeepsTheTextAndAltQTriesAgain) {
  WriteFile("NOTE.TXT", CrLfLines({"old"}));
  SetModeBits("NOTE.TXT", 0444);
  Keys("N");
  Keys("new ");
  Save();
  Then([&](VirtualConsole& c) {
    EXPECT_EQ(c.RowTrimmed(21), "Unable to write NOTE.TXT. Your text is still here.");
    EXPECT_EQ(ReadFile("NOTE.TXT"), CrLfLines({"old"}));
    SetModeBits("NOTE.TXT", 0644);
    Save();
  });
  EXPECT_EQ(RunEditor({"NOTE.TXT"}), 0);
  EXPECT_EQ(ReadFile("NOTE.TXT"), CrLfLines({"new "}));
}

TEST_F(EditorFilesTest, TheSaveWaitsForTheNodeLockAndFailsWithoutItKeepingTheText) {
  WriteFile("NOTE.TXT", CrLfLines({"old"}));
  // Another program of the node holds the lock: a descriptor of our own
  // conflicts with it as another process would.
  const int other = ::open(Kivran().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
  h_.env.Set("TALVO_LOCK_WAIT", "0.2");
  Keys("N");
  Keys("new");
  Save();
  Then([&](VirtualConsole& c) {
    EXPECT_EQ(c.RowTrimmed(21), "Unable to write NOTE.TXT. Your text is still here.");
    EXPECT_EQ(ReadFile("NOTE.TXT"), CrLfLines({"old"}));
    ::flock(other, LOCK_UN);
    Save();
  });
  EXPECT_EQ(RunEditor({"NOTE.TXT"}), 0);
  ::close(other);
  EXPECT_EQ(ReadFile("NOTE.TXT"), CrLfLines({"new"}));
}

TEST_F(EditorFilesTest, AFileChangedByAnotherProgramWhileEditedIsKeptAsTheBackup) {
  WriteFile("KIVRAN.RAW", CrLfLines({"MODEMINIT ATZ"}));
  Keys("x");
  Then([&](VirtualConsole& c) {
    WriteFile("KIVRAN.RAW", CrLfLines({"MODEMINIT AT&F"}));  // as TALVOMDM would
    Save(true);
  });
  EXPECT_EQ(RunEditor({"KIVRAN.RAW"}), 0);
  EXPECT_EQ(ReadFile("KIVRAN.RAW"), CrLfLines({"xODEMINIT ATZ"}));
  EXPECT_EQ(ReadFile("KIVRAN.BAK"), CrLfLines({"MODEMINIT AT&F"}));
  EXPECT_EQ(FileModeBits("KIVRAN.BAK"), 0600);
}

TEST_F(EditorFilesTest, RestartLoadsTheFileAfreshAndNQuitsWithoutSaving) {
  WriteFile("NOTE.TXT", CrLfLines({"kept"}));
  Keys("N");
  Keys("changed");
  Extended(key::AltQ);
  Keys("R");  // start again: the question comes again
  Then([&](VirtualConsole& c) {
    EXPECT_EQ(c.RowTrimmed(1), "Would you like to append a text file [N/y] :");
    c.PushKeys("N");
    c.PushKeys("other");
    c.PushExtended(key::AltQ);
    c.PushKeys("n");
  });
  EXPECT_EQ(RunEditor({"NOTE.TXT"}), 0);
  EXPECT_EQ(ReadFile("NOTE.TXT"), CrLfLines({"kept"}));
  EXPECT_EQ(ListDirectory(), (std::vector<std::string>{"NOTE.TXT"}));
}

TEST_F(EditorFilesTest, WithoutANameTheTextIsSavedAsTempTxtAndStructuredWhenAsked) {
  Keys("N");
  Keys("Some text");
  Key(key::Enter);
  Keys("goes here");
  Extended(key::AltQ);
  Keys("YY");
  EXPECT_EQ(RunEditor({}), 0);
  EXPECT_EQ(ReadFile("TEMP.TXT"), CrLfLines({"Some text goes here "}));
  EXPECT_NE(console().Transcript().find("Saving line #1...\r"), std::string::npos);
}

TEST_F(EditorFilesTest, AFileThatCannotBeOpenedEndsTheEditorAtOnceSayingSo) {
  MakeDirectories("ADIR");
  for (const std::string name : {"MISSING.TXT", "ADIR"}) {
    EXPECT_EQ(RunEditor({name}), 1) << name;
    EXPECT_EQ(console().ScreenText(), "Unable to open " + name + ".\n") << name;
    EXPECT_EQ(console().Shape(), CursorShape::Underline);
  }
  EXPECT_EQ(ListDirectory(), (std::vector<std::string>{"ADIR"}));
}

TEST_F(EditorFilesTest, HostileFilesLoadAndAreKeptWhenSaved) {
  std::string binary;
  for (int b = 0; b < 256; ++b) binary.push_back(static_cast<char>(b));
  std::string manyLines;
  for (int i = 0; i < 100000; ++i) manyLines += "line\r\n";
  struct Case {
    const char* name;
    std::string bytes;
    std::string firstRow;  // as shown
  } cases[] = {
      {"BINARY.DAT", binary + binary, ""},
      {"ONELINE.TXT", std::string(1 << 20, 'x'), std::string(69, 'x')},
      {"MANY.TXT", manyLines, "line"},
      {"NUL.TXT", std::string("before\0after\r\n", 14), "before"},
  };
  for (const Case& c : cases) {
    WriteFile(c.name, c.bytes);
    VirtualConsole& vc = console();
    vc.ClearTranscript();
    Keys("N");
    Then([&](VirtualConsole& shown) {
      shown.PushKey(key::Enter);  // past a warning that waits
    });
    Then([&](VirtualConsole& shown) {
      EXPECT_EQ(shown.RowTrimmed(1), c.firstRow) << c.name;
      Save();
    });
    EXPECT_EQ(RunEditor({c.name}), 0) << c.name;
    EXPECT_EQ(ReadFile(BackupName(c.name)), c.bytes) << c.name;
  }
}

}  // namespace
}  // namespace talvo::editor
