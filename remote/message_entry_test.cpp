// Message entry: recipient, sender, header, typing and the command menu.

#include "remote/remote_test_support.h"

namespace talvo::remote {
namespace {

class MessageEntryTest : public RemoteTest {
 protected:
  // A session that types the given answers after E, addresses 12/400 and
  // hangs up at the next question.
  int EnterAndSend(std::vector<std::string> typed) {
    line.Type("E");
    for (const std::string& answer : typed) line.Type(answer);
    Caller({"12/400\r", "Y", "\r", "\r", "N", "N", "Q"});
    return Remote();
  }
  std::string Message() { return Read("12400.FLS"); }
  static std::string MessageOf(const std::vector<std::string>& body,
                               std::string_view recipient = "BOB LEE",
                               std::string_view sender = "ANNA BERG",
                               std::string_view subject = "Subj: TIDES") {
    std::vector<std::string> lines{"FLASH MESSAGE FOR --> " + std::string(recipient),
                                   "From: " + std::string(sender) + " at 12/345",
                                   "      HARBOUR POINT   ",
                                   "Date: Mar 05, 1991 at 09:07",
                                   std::string(subject),
                                   "   "};
    lines.insert(lines.end(), body.begin(), body.end());
    lines.insert(lines.end(), {"", "--* From: " + std::string(sender) + "   [REMOTE]",
                               "--* Date: Mar 05, 1991 at 09:07", "--* " + std::string(subject),
                               "--* Back: 12345.FLS", "--* Addr: 12/345",
                               "  * Pellion 1.45 Mar 05, 1991 at 09:07"});
    return Lines(lines);
  }
};

TEST_F(MessageEntryTest, WholeMessageByteForByteWithItsScreens) {
  EXPECT_EQ(EnterAndSend({"Bob Lee\r", "\r", "Tides\r", "High water at six.\r", "\r", "S"}), 0);
  EXPECT_EQ(Message(), MessageOf({"High water at six.", "   "}));
  EXPECT_EQ(Read("12400.FLO"), Lines({area + "12400.FLS"}));
  EXPECT_FALSE(FileExists("FLASH.TXT"));
  EXPECT_TRUE(FileExists("KIVRAN.TOC"));
  const std::string expected = Lines({
      "You may now enter a message.",
      "",
      "    To  : Bob Lee",
      "    From: ",
      "  1:From: ANNA BERG at 12/345",
      "  2:      HARBOUR POINT   ",
      "  3:Date: Mar 05, 1991 at 09:07",
      "   :Subj: Tides",
      "  4:Subj: TIDES",
      "  5:   ",
      "    [--------- Word Wrap Active -------- Use Backspace to Delete -------].....]",
      "  6:High water at six.",
      "  7:",
  }) + " S)ave, C)ont, R)eview, L)ine Chg, I)nsert, M)erge, D)elete, A)bort   : S\r\n\r\n";
  EXPECT_TRUE(Holds(Sent(), expected)) << Sent();
  EXPECT_TRUE(Holds(Sent(), Lines({
      std::string(79, '-'),
      " HELP: Enter [net/node(H)], [!filename.ext] or [name/] for address.",
      " Send to address? (?=Help, CR=END) : 12/400",
      " Please confirm address (Y/n)      : Y",
      "",
      " HELP: Enter the [drive:\\path\\filename.ext] of a file you wish to attach.",
      " Attach which file (?, [\x11\xC4\xC4\xD9]=END) : ",
      " Creating FLO file: 12400.FLO.  Please wait...",
  })));
  EXPECT_TRUE(Holds(Sent(), " Copy outgoing message to Library (y/N) : N"));
  EXPECT_TRUE(Holds(Sent(), " Create another Flash Message (N/y)     : N"));
}

TEST_F(MessageEntryTest, SenderNameAndEmptySubject) {
  EXPECT_EQ(EnterAndSend({"bob lee\r", "carl\r", "\r", "Hi.\r", "\r", "S"}), 0);
  EXPECT_EQ(Message(), MessageOf({"Hi.", "   "}, "BOB LEE", "CARL",
                                 "Subj: Flash Message from CARL"));
}

TEST_F(MessageEntryTest, EmptyRecipientAsksToAbort) {
  Caller({"E", "\r", "N", "\r", "Y", "N", "Q"});
  EXPECT_EQ(Remote(), 0);
  EXPECT_TRUE(Holds(Sent(), "    To  : \r\n    Do you wish to ABORT (N/y) : N\r\n    To  : \r\n"
                            "    Do you wish to ABORT (N/y) : Y\r\n"));
  EXPECT_FALSE(FileExists("FLASH.TXT"));
  EXPECT_FALSE(Holds(Sent(), "From:"));
}

TEST_F(MessageEntryTest, AbortWritesNoOutboundFile) {
  Caller({"E", "Bob\r", "\r", "x\r", "text\r", "\r", "A", "N", "Q"});
  EXPECT_EQ(Remote(), 0);
  EXPECT_TRUE(Holds(Sent(), " Message aborted..." + std::string(42, ' ') + "\r\n"));
  EXPECT_FALSE(Holds(Sent(), "Send to address"));
  EXPECT_EQ(ListDirectory(),
            (std::vector<std::string>{"KIVRAN.CFG", "KIVRAN.IDX", "KIVRAN.TOC", "TALVO.LOG",
                                      "TALVO.OVR"}));
}

TEST_F(MessageEntryTest, ContinueTypesAtTheLineThatEndedTyping) {
  EXPECT_EQ(EnterAndSend({"Bob Lee\r", "\r", "Tides\r", "one\r", "\r", "C", "two\r", "\r", "S"}),
            0);
  EXPECT_TRUE(Holds(Sent(), "  6:one\r\n  7:\r\n"));
  EXPECT_TRUE(Holds(Sent(), "  7:two\r\n  8:\r\n"));
  EXPECT_EQ(Message(), MessageOf({"one", "two", "   "}));
}

TEST_F(MessageEntryTest, MergeAppendsTheFileAndTypingGoesOnAfterIt) {
  File("NOTES.TXT", {"first", "", std::string(90, 'w')});
  EXPECT_EQ(EnterAndSend({"Bob Lee\r", "\r", "Tides\r", "one\r", "\r", "M", "notes.txt\r",
                          "after\r", "\r", "S"}),
            0);
  EXPECT_TRUE(Holds(Sent(), " Name of file to read: notes.txt\r\n 10:after\r\n"));
  EXPECT_EQ(Message(), MessageOf({"one", "first", "  ", std::string(80, 'w'), "after", "   "}));
}

TEST_F(MessageEntryTest, MergeOfAMissingFileOrNoneContinuesTyping) {
  EXPECT_EQ(EnterAndSend({"Bob Lee\r", "\r", "Tides\r", "one\r", "\r", "M", "NOFILE.TXT\r",
                          "two\r", "\r", "M", "\r", "\r", "S"}),
            0);
  EXPECT_EQ(Message(), MessageOf({"one", "two", "   "}));
}

TEST_F(MessageEntryTest, InsertBeforeTheFirstBodyLineKeepsEveryLine) {
  EXPECT_EQ(EnterAndSend({"Bob Lee\r", "\r", "Tides\r", "one\r", "two\r", "\r", "I", "6\r", "S"}),
            0);
  EXPECT_TRUE(Holds(Sent(), " Insert BEFORE which line number : 6\r\n"
                            "  1:From: ANNA BERG at 12/345\r\n"));
  EXPECT_TRUE(Holds(Sent(), "  6: \r\n  7:one\r\n S)ave"));
  EXPECT_EQ(Message(), MessageOf({" ", "one", "two", "   "}));
}

TEST_F(MessageEntryTest, InsertOutsideTheBodyChangesNothing) {
  EXPECT_EQ(EnterAndSend({"Bob Lee\r", "\r", "Tides\r", "one\r", "\r", "I", "5\r", "I", "9\r",
                          "S"}),
            0);
  EXPECT_EQ(Message(), MessageOf({"one", "   "}));
}

TEST_F(MessageEntryTest, DeleteMovesTheLinesUp) {
  EXPECT_EQ(EnterAndSend({"Bob Lee\r", "\r", "Tides\r", "one\r", "two\r", "three\r", "\r", "D",
                          "7\r", "D", "4\r", "S"}),
            0);
  EXPECT_TRUE(Holds(Sent(), "  6:one\r\n  7:three\r\n S)ave"));
  EXPECT_EQ(Message(), MessageOf({"one", "three", "   "}));
}

TEST_F(MessageEntryTest, LineChangeProtectsTheHeader) {
  EXPECT_EQ(EnterAndSend({"Bob Lee\r", "\r", "Tides\r", "one\r", "two\r", "\r", "L", "3\r", "L",
                          "\r", "L", "8\r", "L", "6\r", "uno\r", "L", "7\r", "\r", "S"}),
            0);
  const std::string header = " Sorry, you cannot modify the message header ...         \r\n";
  EXPECT_TRUE(Holds(Sent(), "REWRITE (or [\x11\xC4\xC4\xD9])          : 3\r\n" + header));
  EXPECT_TRUE(Holds(Sent(), "REWRITE (or [\x11\xC4\xC4\xD9])          : \r\n" + header));
  // Line 8 is the empty line that ended typing: back to the menu.
  EXPECT_TRUE(Holds(Sent(), ": 8\r\n S)ave"));
  EXPECT_TRUE(Holds(Sent(), "Old: one\r\nNew: uno\r\n"));
  EXPECT_TRUE(Holds(Sent(), "Old: two\r\nNew: \r\n"));
  EXPECT_EQ(Message(), MessageOf({"uno", "two", "   "}));
}

TEST_F(MessageEntryTest, ReviewShowsTheRange) {
  EXPECT_EQ(EnterAndSend({"Bob Lee\r", "\r", "Tides\r", "one\r", "two\r", "\r", "R", "6\r",
                          "\r", "R", "7\r", "3\r", "S"}),
            0);
  std::string twentyFive;
  for (int i = 0; i < 25; ++i) twentyFive += "\r\n";
  EXPECT_TRUE(Holds(Sent(), twentyFive + "    To  : BOB LEE\r\n  6:one\r\n  7:two\r\n S)ave"));
  // A beginning not below the end starts at line 1.
  EXPECT_TRUE(Holds(Sent(), twentyFive + "    To  : BOB LEE\r\n  1:From: ANNA BERG at 12/345\r\n"
                                         "  2:      HARBOUR POINT   \r\n"
                                         "  3:Date: Mar 05, 1991 at 09:07\r\n S)ave"));
}

TEST_F(MessageEntryTest, TypingStopsAtLineOneHundred) {
  std::vector<std::string> typed{"Bob Lee\r", "\r", "Tides\r"};
  for (int n = 6; n <= 100; ++n) typed.push_back("line " + std::to_string(n) + "\r");
  typed.insert(typed.end(), {"C", "I", "50\r", "S"});
  EXPECT_EQ(EnterAndSend(typed), 0);
  const std::string full = " The message is full: 100 lines is the most a message can hold.\r\n";
  EXPECT_TRUE(Holds(Sent(), "100:line 100\r\n" + full + " S)ave"));
  // C)ont and I)nsert cannot add a line either.
  EXPECT_TRUE(Holds(Sent(), ": C\r\n\r\n" + full));
  EXPECT_TRUE(Holds(Sent(), ": 50\r\n" + full));
  std::vector<std::string> body;
  for (int n = 6; n <= 100; ++n) body.push_back("line " + std::to_string(n));
  EXPECT_EQ(Message(), MessageOf(body));
}

TEST_F(MessageEntryTest, ScratchCopyWhileTypingAndAtSave) {
  // The caller hangs up at the first address question: FLASH.TXT stays for
  // the next start to remove.
  Caller({"E", "Bob Lee\r", "\r", "Tides\r", "one\r", "\r", "S"});
  EXPECT_EQ(Remote(), 1);
  EXPECT_EQ(Read("FLASH.TXT"),
            Lines({"To  : BOB LEE", "From: ANNA BERG at 12/345", "      HARBOUR POINT   ",
                   "Date: Mar 05, 1991 at 09:07", "Subj: TIDES", "   ", "one", "",
                   "  * Pellion 1.45 Mar 05, 1991 at 09:07", "     ", "Subj: TIDES"}));
  EXPECT_TRUE(ListDirectory() ==
              (std::vector<std::string>{"FLASH.TXT", "KIVRAN.CFG", "KIVRAN.IDX", "TALVO.LOG",
                                        "TALVO.OVR"}));
  FakeSerialLine nextCall;
  nextCall.Type("Q");
  EXPECT_EQ(RemoteOn(nextCall), 0);
  EXPECT_FALSE(FileExists("FLASH.TXT"));
}

TEST_F(MessageEntryTest, LibraryCopyOfTheMessageWritten) {
  Caller({"E", "Bob Lee\r", "\r", "Tides\r", "one\r", "\r", "S", "12/400\r", "Y", "\r", "\r", "Y", "N",
          "Q"});
  EXPECT_EQ(Remote(), 0);
  EXPECT_EQ(Read("KIVRAN.001"), MessageOf({"one", "   "}) + "[APP]\r\n");
  EXPECT_TRUE(FileExists("12400.FLS"));
}

TEST_F(MessageEntryTest, LibraryCopyWithoutAddressTakesTheScratchCopy) {
  Caller({"E", "Bob Lee\r", "\r", "Tides\r", "one\r", "\r", "S", "\r", "Y", "N", "Q"});
  EXPECT_EQ(Remote(), 0);
  EXPECT_TRUE(Holds(Read("KIVRAN.001"), "To  : BOB LEE\r\n"));
  EXPECT_FALSE(FileExists("FLASH.TXT"));
}

TEST_F(MessageEntryTest, AnotherMessageOnY) {
  Caller({"E", "Bob\r", "\r", "a\r", "one\r", "\r", "S", "12/400\r", "Y", "\r", "\r", "N", "Y",  //
          "Carl\r", "\r", "b\r", "two\r", "\r", "S", "12/400\r", "Y", "A", "\r", "\r", "N", "N", "Q"});
  EXPECT_EQ(Remote(), 0);
  EXPECT_EQ(std::count(Sent().begin(), Sent().end(), '\x01'), 0);
  const std::string file = Read("12400.FLS");
  EXPECT_TRUE(Holds(file, "FLASH MESSAGE FOR --> BOB\r\n"));
  EXPECT_TRUE(Holds(file, "[END]\r\nFLASH MESSAGE FOR --> CARL\r\n"));
}

}  // namespace
}  // namespace talvo::remote
