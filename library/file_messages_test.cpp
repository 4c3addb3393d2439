// The L mode: messages of the message library filed into library files by
// the rules of TALVOLIB.CTL.

#include "library/file_messages.h"

#include <gtest/gtest.h>

#include "library/library_test_fixture.h"
#include "platform/testing/faulty_file_system.h"

namespace talvo::test {
namespace {

class FilingTest : public LibraryUtilityTest {
 protected:
  // The library files in the directory.
  std::vector<std::string> LibraryFiles() const {
    std::vector<std::string> found;
    for (const std::string& name : ListDirectory())
      if (name.size() > 4 && name.substr(name.size() - 4) == ".LIB") found.push_back(name);
    return found;
  }
};

TEST_F(FilingTest, RulesChooseTheLibraryFile) {
  struct Case {
    const char* what;
    Lines control;
    Lines message;
    std::string library;  // empty: not filed
  };
  const Lines people{"libmatch=john", "libname=people"};
  const Case cases[] = {
      {"a rule in lower case matches the sender", people, SampleMessage("John Smith", "HELLO"),
       "PEOPLE.LIB"},
      {"and a subject that mentions the name", people, SampleMessage("Mary", "ASK JOHN"),
       "PEOPLE.LIB"},
      {"header keywords in any case are headers", people,
       {"FLASH MESSAGE FOR --> SYSOP", "from: john at 1/2", "subj: x"}, "PEOPLE.LIB"},
      {"no header names it", people, SampleMessage("Mary", "HELLO", {"John wrote this"}), ""},
      {"the recipient line is no header", {"LIBMATCH=SYSOP", "LIBNAME=SYSOP"},
       SampleMessage("Mary", "HELLO"), ""},
      {"trailer lines are no headers", {"LIBMATCH=[REMOTE]", "LIBNAME=REMOTE"},
       SampleMessage("Mary", "HELLO"), ""},
      {"the keyword is part of the text", {"LIBMATCH=SUBJ: NEWS", "LIBNAME=NEWS"},
       SampleMessage("Mary", "NEWS OF THE WEEK"), "NEWS.LIB"},
      {"so a word later in the subject does not match", {"LIBMATCH=SUBJ: NEWS", "LIBNAME=NEWS"},
       SampleMessage("Mary", "OLD NEWS"), ""},
      {"an empty match text files any message with a header", {"LIBMATCH=", "LIBNAME=ALL"},
       SampleMessage("Mary", "HELLO"), "ALL.LIB"},
      {"but never one without Date:, From: or Subj:", {"LIBMATCH=", "LIBNAME=ALL"},
       {"FLASH MESSAGE FOR --> SYSOP", "Just a note", "--* From: Mary"}, ""},
      {"the first of two matching rules decides",
       {"LIBMATCH=HELLO", "LIBNAME=FIRST", "LIBMATCH=MARY", "LIBNAME=SECOND"},
       SampleMessage("Mary", "HELLO"), "FIRST.LIB"},
      {"rule order wins over header order",
       {"LIBMATCH=SUBJ:", "LIBNAME=SUBJECTS", "LIBMATCH=FROM:", "LIBNAME=SENDERS"},
       SampleMessage("Mary", "HELLO"), "SUBJECTS.LIB"},
      {"only five header lines are looked at", people,
       {"FLASH MESSAGE FOR --> SYSOP", "Date: 1", "Date: 2", "Date: 3", "Date: 4", "Date: 5",
        "From: John"},
       ""},
      {"the library name is cut to eight", {"LIBMATCH=MARY", "LIBNAME=CORRESPONDENCE"},
       SampleMessage("Mary", "HELLO"), "CORRESPO.LIB"},
      {"a match text is cut to forty",
       {"LIBMATCH=SUBJ: " + std::string(34, 'A') + "XYZ", "LIBNAME=LONG"},
       SampleMessage("Mary", std::string(34, 'A') + " AND MORE"), "LONG.LIB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearKivranArea();
    WriteFile("TALVOLIB.CTL", CrLfLines(c.control));
    WriteFile(SlotName(1), CrLfLines(c.message));
    ASSERT_EQ(Run({"L"}), 0);
    if (c.library.empty()) {
      EXPECT_TRUE(LibraryFiles().empty());
    } else {
      EXPECT_EQ(LibraryFiles(), std::vector<std::string>{c.library});
      EXPECT_EQ(ReadFile(c.library), LibraryBytes({c.message}));
    }
  }
}

TEST_F(FilingTest, CopyModeAppendsEachMatchAndKeepsTheSlots) {
  WriteFile("TALVOLIB.CTL",
            CrLfLines({"LIBMATCH=SUBJ: NEWS", "LIBNAME=news", "LIBMATCH=JOHN", "LIBNAME=PEOPLE"}));
  const Lines news = SampleMessage("Mary", "NEWS", {"> quoted", "  two blanks"});
  const Lines john = SampleMessage("John", "HELLO");
  const Lines other = SampleMessage("Mary", "HELLO");
  const Lines earlier = SampleMessage("Ann", "NEWS BEFORE");
  WriteFile("NEWS.LIB", LibraryBytes({earlier}));
  WriteFile(SlotName(1), CrLfLines(news));
  WriteFile(SlotName(2), CrLfLines(other));
  WriteFile(SlotName(100), CrLfLines(john));

  ASSERT_EQ(Run({"L"}), 0);
  ASSERT_EQ(Run({"L"}), 0);  // filed again: two more entries each

  EXPECT_EQ(ReadFile("NEWS.LIB"), LibraryBytes({earlier, news, news}));
  EXPECT_EQ(ReadFile("PEOPLE.LIB"), LibraryBytes({john, john}));
  for (int slot : {1, 2, 100}) EXPECT_TRUE(FileExists(SlotName(slot))) << slot;

  const std::string out = console.Transcript();
  EXPECT_NE(out.find("Searching: KIVRAN.001\r"
                     "Match    ->   [COPY]  Msg = KIVRAN.001  Lib = NEWS.LIB\r\n"
                     "Searching: KIVRAN.002\rSearching: KIVRAN.003\r"),
            std::string::npos);
  EXPECT_NE(out.find("Searching: KIVRAN.100\r"
                     "Match    ->   [COPY]  Msg = KIVRAN.100  Lib = PEOPLE.LIB\r\n\r\n\r\n"),
            std::string::npos);
}

TEST_F(FilingTest, MoveModeEmptiesTheSlotsOfFiledMessagesOnly) {
  WriteFile("TALVOLIB.CTL", CrLfLines({"LIBMATCH=JOHN", "LIBNAME=PEOPLE", "MOVE"}));
  WriteFile(SlotName(3), CrLfLines(SampleMessage("John", "ONE")));
  WriteFile(SlotName(4), CrLfLines(SampleMessage("Mary", "TWO")));
  ASSERT_EQ(Run({"l"}), 0);
  EXPECT_EQ(ReadFile("PEOPLE.LIB"), LibraryBytes({SampleMessage("John", "ONE")}));
  EXPECT_FALSE(FileExists(SlotName(3)));
  EXPECT_TRUE(FileExists(SlotName(4)));
  EXPECT_NE(console.Transcript().find("Match    ->   [MOVE]  Msg = KIVRAN.003  Lib = PEOPLE.LIB"),
            std::string::npos);
}

TEST_F(FilingTest, LinesOfTheMessageGoInAsReadWithoutItsEndLines) {
  WriteFile("TALVOLIB.CTL", CrLfLines({"LIBMATCH=JOHN", "LIBNAME=PEOPLE", "MOVE"}));
  // A line longer than the screen and than a read piece is filed whole.
  const std::string longLine(200000, 'w');
  // Two messages joined in one slot, a form feed, an over-long line, a lone
  // LF and no line end at the very end.
  WriteFile(SlotName(1), "FLASH MESSAGE FOR --> SYSOP\r\nFrom: John\r\npage\fbreak\r\n" +
                             longLine + "\r\n[END]\r\nsecond\nlast");
  ASSERT_EQ(Run({"L"}), 0);
  EXPECT_EQ(ReadFile("PEOPLE.LIB"),
            CrLfLines({"FLASH MESSAGE FOR --> SYSOP", "From: John", "page\fbreak",
                       longLine, "second", "last", "[END]\f"}));
}

TEST_F(FilingTest, AFullDiskKeepsTheSlotOfAMessageThatDidNotGetIn) {
  WriteFile("TALVOLIB.CTL", CrLfLines({"LIBMATCH=JOHN", "LIBNAME=PEOPLE", "MOVE"}));
  const Lines message = SampleMessage("John", "ONE");
  WriteFile(SlotName(1), CrLfLines(message));
  WriteFile(SlotName(2), CrLfLines(SampleMessage("John", "TWO")));
  FaultyFileSystem disk(nodeFs);
  disk.SetByteBudget(CrLfLines({message[0], message[1]}).size());
  // Each line that is lost is reported and waits for Enter.
  for (int i = 0; i < 40; ++i) console.PushKey(key::Enter);

  ASSERT_EQ(RunOn(disk, {"L"}), 0);
  EXPECT_TRUE(FileExists(SlotName(1)));
  EXPECT_TRUE(FileExists(SlotName(2)));
  EXPECT_EQ(ReadFile(SlotName(1)), CrLfLines(message));
  EXPECT_FALSE(FileExists("PEOPLE.LIB")) << "no half message is filed";
  const std::string out = console.Transcript();
  EXPECT_NE(out.find("Trouble writing: " + message[2] + "\r\n           file: KIVRAN.001\r\n"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("Trouble writing: [END]\f\r\n           file: KIVRAN.002\r\n"),
            std::string::npos);
}

TEST_F(FilingTest, AMessageThatDoesNotGetInLeavesTheLibraryAsItWas) {
  WriteFile("TALVOLIB.CTL", CrLfLines({"LIBMATCH=JOHN", "LIBNAME=PEOPLE", "MOVE"}));
  const std::string entries = LibraryBytes({SampleMessage("John", "OLD")});
  WriteFile("PEOPLE.LIB", entries);
  const Lines message = SampleMessage("John", "ONE");
  WriteFile(SlotName(1), CrLfLines(message));
  FaultyFileSystem disk(nodeFs);
  disk.SetByteBudget(entries.size() + CrLfLines({message[0]}).size());
  for (int i = 0; i < 40; ++i) console.PushKey(key::Enter);

  ASSERT_EQ(RunOn(disk, {"L"}), 0);
  EXPECT_EQ(ReadFile("PEOPLE.LIB"), entries);
  EXPECT_EQ(ReadFile(SlotName(1)), CrLfLines(message));
  disk.ClearByteBudget();
  ASSERT_EQ(RunOn(disk, {"L"}), 0);
  EXPECT_EQ(ReadFile("PEOPLE.LIB"), LibraryBytes({SampleMessage("John", "OLD"), message}));
  EXPECT_FALSE(FileExists(SlotName(1)));
}

TEST_F(FilingTest, ALibraryFileThatCannotBeCreatedEndsTheRun) {
  WriteFile("TALVOLIB.CTL", CrLfLines({"LIBMATCH=JOHN", "LIBNAME=PEOPLE", "LIBMATCH=MARY",
                                       "LIBNAME=LOCKED", "MOVE"}));
  WriteFile(SlotName(1), CrLfLines(SampleMessage("John", "ONE")));
  WriteFile(SlotName(2), CrLfLines(SampleMessage("Mary", "TWO")));
  WriteFile(SlotName(3), CrLfLines(SampleMessage("John", "THREE")));
  FaultyFileSystem disk(nodeFs);
  disk.MakeNotWritable("LOCKED.LIB");

  EXPECT_EQ(RunOn(disk, {"L"}), 1);
  EXPECT_NE(console.Transcript().find("Lib = LOCKED.LIB\r\n\r\nCannot create Library File: "
                                      "LOCKED.LIB\r\n"),
            std::string::npos);
  EXPECT_FALSE(FileExists(SlotName(1)));  // filed before stays filed
  EXPECT_TRUE(FileExists(SlotName(2)));
  EXPECT_TRUE(FileExists(SlotName(3)));   // never reached
  EXPECT_EQ(ReadFile("PEOPLE.LIB"), LibraryBytes({SampleMessage("John", "ONE")}));
}

TEST_F(FilingTest, NamesNoFileCanHaveAreNotCreated) {
  for (const std::string& name : {std::string(), std::string("*"), std::string("NEW?")}) {
    SCOPED_TRACE(name);
    ClearKivranArea();
    WriteFile("TALVOLIB.CTL", CrLfLines({"LIBMATCH=JOHN", "LIBNAME=" + name, "MOVE"}));
    WriteFile(SlotName(1), CrLfLines(SampleMessage("John", "ONE")));
    console.ClearTranscript();
    EXPECT_EQ(Run({"L"}), 1);
    EXPECT_NE(console.Transcript().find("Cannot create Library File: " + name + ".LIB\r\n"),
              std::string::npos);
    EXPECT_EQ(ListDirectory(), (std::vector<std::string>{SlotName(1), "TALVOLIB.CTL"}));
  }
}

}  // namespace
}  // namespace talvo::test
