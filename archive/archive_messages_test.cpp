// Archiving, run as the whole program without the reader.

#include "archive/archive_messages.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>

#include "archive/archive_test_fixture.h"

namespace talvo::archive {
namespace {

class Archiving : public ArchiveTest {};

TEST_F(Archiving, StartTextsUsageAndTheArchiveDirectory) {
  EXPECT_EQ(Run({}), 0);
  EXPECT_EQ(Out(),
            "\r\nTALVO V.E.L.D.O. Message Archive Utility - Version 1.40\r\n\r\n"
            "Use: TALVOARC R to archive and read messages.\r\n\r\n"
            "Archive Directory: " + directory + "\r\nArchival complete.\r\n");
  EXPECT_TRUE(std::filesystem::is_directory(Kivran("ARCHIVE")));
  EXPECT_EQ(console.Shape(), CursorShape::Underline);
  // An existing directory is no error.
  EXPECT_EQ(Run({}), 0);
}

TEST_F(Archiving, OutsideTheMailersDirectoryItFails) {
  RemoveFile("TALVO.OVR");
  EXPECT_EQ(Run({"R"}), 1);
  EXPECT_EQ(Out(), "\r\nTALVO.OVR not located in this directory.  Halting.\r\n");
  EXPECT_FALSE(FileExists("TALVO.LOG"));
  EXPECT_FALSE(FileExists("ARCHIVE"));
}

TEST_F(Archiving, ReadMessagesMoveUnreadOnesStay) {
  WriteLines("KIVRAN.001", LibraryMessage("FIRST", true));
  WriteLines("KIVRAN.002", LibraryMessage("SECOND", false));
  WriteLines("KIVRAN.100", {"[READ]", "only the marker"});
  EXPECT_EQ(Run({}), 0);
  Lines first = LibraryMessage("FIRST", true);
  first[0] += " [ARCHIVED]";
  EXPECT_EQ(ReadFile("ARCHIVE/1.MSG"), test::CrLfLines(first));
  EXPECT_EQ(ReadFile("ARCHIVE/2.MSG"), test::CrLfLines({"[READ] [ARCHIVED]", "only the marker"}));
  EXPECT_FALSE(FileExists("KIVRAN.001"));
  EXPECT_FALSE(FileExists("KIVRAN.100"));
  EXPECT_EQ(ReadFile("KIVRAN.002"), test::CrLfLines(LibraryMessage("SECOND", false)));
  // Only the lines of archived messages stay: the others are cleared.
  const std::string slot = area + "KIVRAN.";
  EXPECT_NE(Out().find("Archive Directory: " + directory + "\r\n" + "Checking: " + slot +
                       "001 - will archive as: " + directory + "\\1.MSG\r\n\r" +
                       "Checking: " + slot + "002\r" + "Checking: " + slot +
                       "100 - will archive as: " + directory + "\\2.MSG\r\n\r" +
                       "Archival complete.\r\n"),
            std::string::npos)
      << Out();
  EXPECT_NE(console.RowOf("KIVRAN.001 - will archive as: "), 0) << console.ScreenText();
  EXPECT_NE(console.RowOf("KIVRAN.100 - will archive as: "), 0) << console.ScreenText();
  EXPECT_FALSE(console.ShowsText("KIVRAN.002"));
}

TEST_F(Archiving, NumbersFollowTheArchiveAndLongLinesStayWhole) {
  Archived({1, 2, 4});
  const std::string longLine = std::string(125, 'w') + "[READ]";
  WriteLines("KIVRAN.003", {"FLASH MESSAGE FOR --> SYSOP", longLine, "LF end"});
  WriteFile("KIVRAN.007", "[READ]\nno line end");
  EXPECT_EQ(Run({}), 0);
  EXPECT_EQ(ReadFile("ARCHIVE/3.MSG"),
            test::CrLfLines({"FLASH MESSAGE FOR --> SYSOP", longLine + " [ARCHIVED]", "LF end"}));
  EXPECT_EQ(ReadFile("ARCHIVE/5.MSG"), test::CrLfLines({"[READ] [ARCHIVED]", "no line end"}));
  EXPECT_EQ(ArchiveNames(), (Lines{"1.MSG", "2.MSG", "3.MSG", "4.MSG", "5.MSG"}));
}

// What else the archive holds: a name in another letter case, a directory
// or a link of a number's name take the number; names that are not numbers
// of the archive take none.
TEST_F(Archiving, NewNumbersPassOverNamesTakenInAnyLetterCase) {
  std::vector<std::string> dense;
  for (int n = 1; n <= 40; ++n)
    if (n != 30) dense.push_back(std::to_string(n) + ".MSG");
  dense.push_back("41.msg");
  const struct {
    const char* what;
    std::vector<std::string> files;
    const char* directory;
    const char* link;
    Lines added;
  } cases[] = {
      {"a gap", {"1.MSG", "2.MSG", "4.MSG"}, nullptr, nullptr, {"3.MSG", "5.MSG"}},
      {"other letter cases", {"1.msg", "2.Msg", "3.mSG"}, nullptr, nullptr, {"4.MSG", "5.MSG"}},
      {"no numbers", {"007.MSG", "NOTES.MSG", "1.TXT", "0.MSG", "2"}, nullptr, nullptr,
       {"1.MSG", "2.MSG"}},
      {"a directory", {}, "1.msg", nullptr, {"2.MSG", "3.MSG"}},
      {"a broken link", {"1.MSG"}, nullptr, "2.mSg", {"3.MSG", "4.MSG"}},
      // Past the numbers tried one by one, the steps find the end of the
      // run (the gap at 30 is left, as the search goes).
      {"a long run", dense, nullptr, nullptr, {"42.MSG", "43.MSG"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(Kivran("ARCHIVE"));
    MakeDirectories("ARCHIVE");
    Lines expected;
    for (const std::string& name : c.files) {
      WriteFile("ARCHIVE/" + name, "kept\r\n");
      expected.push_back(name);
    }
    if (c.directory) {
      MakeDirectories(std::string("ARCHIVE/") + c.directory);
      expected.push_back(c.directory);
    }
    if (c.link) {
      std::filesystem::create_symlink("NOWHERE", Kivran(std::string("ARCHIVE/") + c.link));
      expected.push_back(c.link);
    }
    WriteLines("KIVRAN.001", LibraryMessage("FIRST", true));
    WriteLines("KIVRAN.002", LibraryMessage("SECOND", true));
    EXPECT_EQ(Run({}), 0);
    expected.insert(expected.end(), c.added.begin(), c.added.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(ArchiveNames(), expected);
    EXPECT_NE(ReadFile("ARCHIVE/" + c.added[1]).find("Subj: SECOND"), std::string::npos);
    for (const std::string& name : c.files) EXPECT_EQ(ReadFile("ARCHIVE/" + name), "kept\r\n");
  }
}

TEST_F(Archiving, AFullDiskLeavesTheMessageInTheLibrary) {
  WriteLines("KIVRAN.001", LibraryMessage("FIRST", true));
  WriteLines("KIVRAN.002", LibraryMessage("SECOND", true));
  for (const std::uint64_t budget : {0, 40, 200}) {
    SCOPED_TRACE(budget);
    faultyFs.SetByteBudget(budget);
    EXPECT_EQ(RunFaulty({}), 1);
    EXPECT_EQ(ReadFile("KIVRAN.001"), test::CrLfLines(LibraryMessage("FIRST", true)));
    EXPECT_EQ(ReadFile("KIVRAN.002"), test::CrLfLines(LibraryMessage("SECOND", true)));
    EXPECT_TRUE(ArchiveNames().empty()) << ArchiveNames()[0];
    EXPECT_NE(Out().find("  Unable to write " + directory + "\\1.MSG; " + area +
                         "KIVRAN.001 stays in the library.\r\n"),
              std::string::npos)
        << Out();
  }
  // With room again, both go.
  EXPECT_EQ(Run({}), 0);
  EXPECT_EQ(ArchiveNames(), (Lines{"1.MSG", "2.MSG"}));
  EXPECT_FALSE(FileExists("KIVRAN.001"));
}

TEST_F(Archiving, ASlotThatCannotBeDeletedIsNotArchivedTwice) {
  WriteLines("KIVRAN.004", LibraryMessage("KEPT", true));
  faultyFs.MakeNotWritable(Kivran("KIVRAN.004"));
  EXPECT_EQ(RunFaulty({}), 1);
  EXPECT_TRUE(FileExists("KIVRAN.004"));
  EXPECT_TRUE(ArchiveNames().empty());
}

}  // namespace
}  // namespace talvo::archive
