// Library mode and the table of contents: the walk's edge cases, the
// commands, and what they leave in the library's files.

#include "core/message_library.h"
#include "platform/testing/faulty_file_system.h"
#include "remote/remote_test_support.h"

namespace talvo::remote {
namespace {

class LibraryModeTest : public RemoteTest {
 protected:
  static std::vector<std::string> Message(const std::string& id) {
    return {"FLASH MESSAGE FOR --> ANNA BERG", "From: BOB at 12/400", "      LIGHTHOUSE",
            "Date: Mar 04, 1991 at 18:30",     "Subj: TIDES " + id, "   ",
            "Body " + id,                      "",
            "--* From: BOB",                   "--* Subj: TIDES " + id,
            "  * Pellion 1.45 Mar 04, 1991 at 18:30",
            "[APP]"};
  }
  void Slot(int n, const std::vector<std::string>& lines) { File(SlotName(n), lines); }
  void Slots(int from, int to) {
    for (int n = from; n <= to; ++n) Slot(n, Message(std::to_string(n)));
  }
  // The order in which the caller saw the bodies.
  std::vector<std::string> BodiesSeen() const {
    std::vector<std::string> seen;
    for (std::size_t at = Sent().find("\r\nBody "); at != std::string::npos;
         at = Sent().find("\r\nBody ", at + 1))
      seen.push_back(Sent().substr(at + 2, Sent().find('\r', at + 2) - at - 2));
    return seen;
  }
};

TEST_F(LibraryModeTest, LastReadBeyondTheMessagesStepsBackToTheLastOne) {
  Slots(1, 5);
  File("LASTREAD.TVO", {"7"});
  Caller({"L", "Q", "Q"});
  EXPECT_EQ(Remote(), 0);
  EXPECT_EQ(BodiesSeen(), std::vector<std::string>{"Body 5"});
  EXPECT_EQ(Read("LASTREAD.TVO"), "5\r\n");
  EXPECT_TRUE(Holds(Sent(), "------ TALVO Remote Message Utility -------" + std::string(36, '-') +
                                "\r\n\r\nFLASH MESSAGE FOR --> ANNA BERG\r\n"));
  EXPECT_TRUE(Holds(Sent(), std::string(79, '-') + "\r\nYour Kivran Library contains 5 active "
                            "messages.  This is message #5.\r\nD)elete, F)orward, R)eply, S)ave, "
                            "T)OC, #), E)nter a Message, Q)uit : Q\r\n"));
  // Shown means read: the first line is marked, the rest is kept.
  std::vector<std::string> marked = Message("5");
  marked[0] += "  [READ] ";
  EXPECT_EQ(Read(SlotName(5)), Lines(marked));
  EXPECT_EQ(Read(SlotName(4)), Lines(Message("4")));
}

TEST_F(LibraryModeTest, EnterOnTheLastMessageWrapsToSlotOne) {
  Slots(1, 2);
  File("LASTREAD.TVO", {"2"});
  Caller({"L", "\r", "Q", "Q"});
  EXPECT_EQ(Remote(), 0);
  EXPECT_EQ(BodiesSeen(), (std::vector<std::string>{"Body 2", "Body 1"}));
  EXPECT_TRUE(Holds(Sent(), "Q)uit : \r\n\r\n------ TALVO"));
  EXPECT_EQ(Read("LASTREAD.TVO"), "1\r\n");
}

TEST_F(LibraryModeTest, SlotOfSeveralMessagesIsSplitAndTheWalkBeginsAgain) {
  Slot(1, {"FLASH MESSAGE FOR --> ANN", "First", "[END]", "FLASH MESSAGE FOR --> BEN", "Second"});
  Caller({"L", "Q", "Q"});
  EXPECT_EQ(Remote(), 0);
  EXPECT_TRUE(Holds(Read(SlotName(1)), "First\r\n[APP]\r\n"));
  EXPECT_TRUE(Holds(Read(SlotName(2)), "Second\r\n[APP]\r\n"));
  EXPECT_FALSE(FileExists(SlotName(3)));
  // After the split the walk shows the first of them.
  EXPECT_TRUE(Holds(Sent(), "This is message #1.\r\n"));
  EXPECT_TRUE(Holds(Read(SlotName(1)), "FLASH MESSAGE FOR --> ANN  [READ] \r\n"));
}

TEST_F(LibraryModeTest, FullLibraryCannotSplitAndTheWalkEnds) {
  Slot(1, {"FLASH MESSAGE FOR --> ANN", "First", "[END]", "FLASH MESSAGE FOR --> BEN", "Second"});
  Slots(2, 100);
  Caller({"L", "Q"});
  EXPECT_EQ(Remote(), 0);
  EXPECT_TRUE(Holds(Sent(), " No positions available in the library."));
  EXPECT_TRUE(Holds(Sent(), " Message #1 holds several messages and the library has no room to "
                            "split it.\r\n"));
  EXPECT_TRUE(Holds(Read(SlotName(1)), "First\r\n[END]\r\n"));
}

TEST_F(LibraryModeTest, SlotsThatCannotBeReadEndTheWalk) {
  MakeDirectories(SlotName(1));  // taken, but no message can be read from it
  MakeDirectories(SlotName(2));
  Caller({"L", "Q"});
  EXPECT_EQ(Remote(), 0);
  EXPECT_TRUE(BodiesSeen().empty());
  EXPECT_EQ(Read("LASTREAD.TVO"), "0\r\n");
}

TEST_F(LibraryModeTest, DeleteOfTheOnlyMessageEndsLibraryMode) {
  Slot(3, Message("3"));
  Caller({"L", "D", "Q"});
  EXPECT_EQ(Remote(), 0);
  EXPECT_FALSE(FileExists(SlotName(3)));
  EXPECT_EQ(Read("LASTREAD.TVO"), "2\r\n");
  EXPECT_EQ(Read("KIVRAN.TOC"), "\r\n");
}

TEST_F(LibraryModeTest, EmptyFirstLineIsDroppedWhenMarked) {
  std::vector<std::string> lines = Message("1");
  lines.insert(lines.begin(), "");
  Slot(1, lines);
  Caller({"L", "Q", "Q"});
  EXPECT_EQ(Remote(), 0);
  std::vector<std::string> marked = Message("1");
  marked[0] += "  [READ] ";
  EXPECT_EQ(Read(SlotName(1)), Lines(marked));
}

TEST_F(LibraryModeTest, SaveAppendsToTheOwnLibraryFileThenDeletes) {
  File("KIVRAN.LIB", {"OLD ENTRY", "[END]\f"});
  Slots(1, 2);
  Caller({"L", "S", "Q", "Q"});
  EXPECT_EQ(Remote(), 0);
  std::vector<std::string> marked = Message("1");
  marked[0] += "  [READ] ";
  std::vector<std::string> library{"OLD ENTRY", "[END]\f"};
  library.insert(library.end(), marked.begin(), marked.end());
  library.push_back("[END]\f");
  EXPECT_EQ(Read("KIVRAN.LIB"), Lines(library));
  // The slot went; the compaction at the end moved slot 2 to 1.
  EXPECT_EQ(BodiesSeen(), (std::vector<std::string>{"Body 1", "Body 2"}));
  EXPECT_TRUE(Holds(Read(SlotName(1)), "Body 2"));
  EXPECT_FALSE(FileExists(SlotName(2)));
}

TEST_F(LibraryModeTest, ReplyGoesToTheSenderOfTheMessage) {
  Slots(1, 1);
  Caller({"L", "R", "Re tides\r", "Thanks.\r", "\r", "S", "12/400\r", "Y", "\r", "\r", "N", "Q", "Q"});
  EXPECT_EQ(Remote(), 0);
  const std::string reply = Read("12400.FLS");
  EXPECT_EQ(reply.rfind("FLASH MESSAGE FOR --> BOB\r\nFrom: ANNA BERG at 12/345\r\n", 0), 0u)
      << reply;
  EXPECT_TRUE(Holds(reply, "Subj: RE TIDES\r\n   \r\nThanks.\r\n"));
  EXPECT_TRUE(Holds(Sent(), "    To  : BOB\r\n"));
  EXPECT_FALSE(Holds(Sent(), "    From: "));
}

TEST_F(LibraryModeTest, ForwardSendsTheMessageAsItIs) {
  Slots(1, 1);
  Caller({"L", "F", "12/400\r", "Y", "\r", "\r", "N", "Q", "Q"});
  EXPECT_EQ(Remote(), 0);
  std::vector<std::string> expected{"Message Forwarded by: ANNA BERG"};
  for (const std::string& text : Message("1"))
    if (!text.empty() && text != "[APP]") expected.push_back(text);
  expected[1] += "  [READ] ";
  expected.push_back("  * Pellion 1.45 [Forwarded] Mar 05, 1991 at 09:07");
  EXPECT_EQ(Read("12400.FLS"), Lines(expected));
  EXPECT_FALSE(FileExists("FRWD.TXT"));
}

TEST_F(LibraryModeTest, JumpToAMessageNumber) {
  Slots(1, 4);
  Caller({"L", "#", "3\r", "Q", "Q"});
  EXPECT_EQ(Remote(), 0);
  EXPECT_EQ(BodiesSeen(), (std::vector<std::string>{"Body 1", "Body 3"}));
}

TEST_F(LibraryModeTest, TableOfContentsInTheWalkThenTheSameMessageAgain) {
  Slots(1, 2);
  File("KIVRAN.TOC", {"", "Msg#:  1", "From: BOB at 12/400", "Subj: TIDES 1", ""});
  Caller({"L", "T", " ", "Q", "Q"});
  EXPECT_EQ(Remote(), 0);
  EXPECT_EQ(BodiesSeen(), (std::vector<std::string>{"Body 1", "Body 1"}));
  EXPECT_TRUE(Holds(Sent(), "Msg#:  1 From: BOB at 12/400\r\nSubj: TIDES 1\r\n"));
  EXPECT_TRUE(Holds(Sent(), "\r\n\r\nPress SPACE BAR to proceed:  \r\n"));
}

TEST_F(LibraryModeTest, LongMessagesPauseAndAbortStopsShowingThem) {
  std::vector<std::string> lines{"FLASH MESSAGE FOR --> ANN"};
  for (int i = 1; i <= 45; ++i) lines.push_back("line " + std::to_string(i));
  Slot(1, lines);
  Caller({"L", "\r", "A", "Q", "Q"});
  EXPECT_EQ(Remote(), 0);
  const std::string pause =
      "Press [\x11\xC4\xC4\xD9] to proceed with this message, A to ABORT: ";
  EXPECT_TRUE(Holds(Sent(), "line 19\r\n" + pause));
  EXPECT_TRUE(Holds(Sent(), "line 39\r\n" + pause + "A\r" + std::string(56, ' ') + "\r"));
  EXPECT_FALSE(Holds(Sent(), "line 40"));
}

TEST_F(LibraryModeTest, TableOfContentsPausesOncePerPage) {
  std::vector<std::string> toc;
  for (int i = 1; i <= 30; ++i) toc.push_back("line " + std::to_string(i));
  File("KIVRAN.TOC", toc);
  Caller({"T", "Y", " ", "T", "N", "Q"});
  EXPECT_EQ(Remote(), 0);
  std::size_t pauses = 0;
  for (std::size_t at = Sent().find("More (Y/n) "); at != std::string::npos;
       at = Sent().find("More (Y/n) ", at + 1))
    ++pauses;
  EXPECT_EQ(pauses, 2u);  // once in each of the two showings
  EXPECT_TRUE(Holds(Sent(), "line 24\r\nMore (Y/n) Y\r\n\r\nline 25\r\n"));
  EXPECT_TRUE(Holds(Sent(), "line 30\r\n\r\nPress SPACE BAR to proceed: "));
  // N stops the table: no SPACE BAR question after it.
  EXPECT_TRUE(Holds(Sent(), "More (Y/n) N"));
}

TEST_F(LibraryModeTest, MissingTableOfContents) {
  Caller({"T", "x", " ", "Q"});
  EXPECT_EQ(Remote(), 0);
  EXPECT_TRUE(Holds(Sent(), " No KIVRAN.TOC file located.   Press a key to continue: X\r\n"));
}

// Another program changes the library while the caller reads: a slot that
// went is passed over, and one that changed is neither deleted nor saved.
TEST_F(LibraryModeTest, SlotsChangedDuringTheWalkAreLeftAlone) {
  Slots(1, 4);
  Caller({"L", "\r"});
  int asked = 0;
  line.OnInputWanted([&] {
    ++asked;
    if (asked == 1) {  // at message 2: message 3 goes, message 2 is rewritten
      RemoveFile(SlotName(3));
      Slot(2, Message("2 CHANGED"));
      line.Type("D");
    } else if (asked == 2) {
      line.Type("S");
    } else if (asked == 3) {
      line.Type("Q");
    } else if (asked == 4) {
      line.Type("Q");
    }
  });
  EXPECT_EQ(Remote(), 0);
  // After the last message the walk wraps to the first.
  EXPECT_EQ(BodiesSeen(), (std::vector<std::string>{"Body 1", "Body 2", "Body 4", "Body 1"}));
  EXPECT_TRUE(Holds(Sent(), " Message #2 has changed meanwhile; it is left as it is.\r\n"));
  EXPECT_TRUE(Holds(Read("KIVRAN.LIB"), "Body 4"));
  // Slot 2 still holds the other program's message (moved up by the compaction).
  EXPECT_TRUE(Holds(Read(SlotName(2)), "Body 2 CHANGED"));
}

// The caller hangs up in the middle of the walk: LASTREAD.TVO holds the place
// the caller's keys reached, and every message shown is marked as read.
TEST_F(LibraryModeTest, HangUpInTheWalkKeepsThePlaceAndTheMarks) {
  struct Case {
    std::vector<std::string> keys;
    const char* lastRead;  // null: no LASTREAD.TVO
    std::vector<bool> marked;  // slots 1 to 3; deleted counts as not marked
  };
  const std::vector<Case> cases{
      {{"L"}, nullptr, {true, false, false}},
      {{"L", "\r"}, "1\r\n", {true, true, false}},
      {{"L", "\r", "\r"}, "2\r\n", {true, true, true}},
      {{"L", "\r", "D"}, "1\r\n", {true, false, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys.size());
    Slots(1, 3);
    RemoveFile("LASTREAD.TVO");
    FakeSerialLine call;
    for (const std::string& key : c.keys) call.Type(key);
    EXPECT_EQ(RemoteOn(call), 1);
    if (c.lastRead == nullptr)
      EXPECT_FALSE(FileExists("LASTREAD.TVO"));
    else
      EXPECT_EQ(Read("LASTREAD.TVO"), c.lastRead);
    for (int n = 1; n <= 3; ++n) {
      const bool marked = FileExists(SlotName(n)) && Holds(Read(SlotName(n)), "[READ]");
      EXPECT_EQ(marked, c.marked[static_cast<std::size_t>(n - 1)]) << n;
    }
  }
}

TEST_F(LibraryModeTest, LongBinaryLinesAndAFullDiskLoseNothing) {
  std::string binary(33000, 'x');
  for (std::size_t i = 0; i < binary.size(); i += 7) binary[i] = static_cast<char>(128 + i % 100);
  for (int n = 1; n <= 100; ++n) {
    std::vector<std::string> lines = Message(std::to_string(n));
    lines.insert(lines.begin() + 7, binary);
    Slot(n, lines);
  }
  FaultyFileSystem faulty(nodeFs);
  Host onFaulty = fake.HostOn(faulty);
  FakeSerialLine call;
  call.Type("L");
  call.OnInputWanted([&] {
    // The disk is full from the first message on: it cannot be marked, and
    // S)ave cannot write KIVRAN.LIB, so the message stays where it is.
    faulty.SetByteBudget(0);
    call.Type("S");
    call.OnInputWanted([&call] { call.Type("Q"); });
  });
  ExitCodeOf([&] { remote::Run(onFaulty, {"2400", "1"}, call); });
  for (int n = 1; n <= 100; ++n) {
    const std::string slot = Read(SlotName(n));
    EXPECT_TRUE(Holds(slot, binary)) << n;
    EXPECT_TRUE(Holds(slot, "Body " + std::to_string(n) + "\r\n")) << n;
  }
  EXPECT_FALSE(FileExists("KIVRAN.LIB"));
  for (const std::string& name : ListDirectory()) EXPECT_NE(name.front(), '.') << name;
}

}  // namespace
}  // namespace talvo::remote
