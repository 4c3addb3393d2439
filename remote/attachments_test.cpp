// Attachments, the file list and mass mailing.

#include "core/text.h"
#include "remote/caller_names.h"
#include "remote/remote_test_support.h"

namespace talvo::remote {
namespace {

class AttachmentTest : public RemoteTest {
 protected:
  // A one-line message to 12/400 with the given answers at the attachment
  // questions (ended by an empty answer).
  int SendWith(const std::vector<std::string>& answers) {
    Caller({"E", "Bob\r", "\r", "Tides\r", "one\r", "\r", "S", "12/400\r", "Y"});
    for (const std::string& answer : answers) line.Type(answer);
    Caller({"\r", "\r", "N", "N", "Q"});
    return Remote();
  }
  std::vector<std::string> FlowLines() {
    std::vector<std::string> lines;
    const std::string flow = Read("12400.FLO");
    for (std::size_t at = 0; at < flow.size();) {
      const std::size_t end = flow.find("\r\n", at);
      lines.push_back(flow.substr(at, end - at));
      at = end + 2;
    }
    return lines;
  }
};

TEST_F(AttachmentTest, WildcardInADirectoryAttachesEveryFileWithSomethingInIt) {
  MakeDirectories("FILES");
  WriteFile("FILES/A.TXT", "a");
  WriteFile("FILES/B.TXT", "b");
  WriteFile("FILES/C.TXT", "c");
  WriteFile("FILES/EMPTY.TXT", "");
  WriteFile("FILES/D.ZIP", "d");
  WriteFile("NOTES.TXT", "notes");
  EXPECT_EQ(SendWith({"files\\*.txt\r", "Y", "notes.txt\r", "Y", "missing.txt\r", "Y", "empty\r",
                      "N", "files\\*.txt\r", "Y"}),
            0);
  // The flow file keeps each path once.
  EXPECT_EQ(FlowLines(), (std::vector<std::string>{area + "12400.FLS", "FILES\\A.TXT",
                                                   "FILES\\B.TXT", "FILES\\C.TXT", "NOTES.TXT"}));
  const std::string message = Read("12400.FLS");
  EXPECT_TRUE(Holds(message, "  * Pellion 1.45 Mar 05, 1991 at 09:07\r\n"
                             "    Attached: FILES\\A.TXT\r\n    Attached: FILES\\B.TXT\r\n"
                             "    Attached: FILES\\C.TXT\r\n    Attached: NOTES.TXT\r\n"));
  EXPECT_FALSE(Holds(message, "EMPTY"));
  EXPECT_FALSE(Holds(message, "MISSING"));
}

TEST_F(AttachmentTest, TheFiftiethMatchEndsAttaching) {
  MakeDirectories("MANY");
  for (int i = 10; i < 70; ++i) WriteFile("MANY/F" + std::to_string(i) + ".TXT", "x");
  EXPECT_EQ(SendWith({"NOTES.TXT\r", "Y", "many\\*.*\r", "Y"}), 0);
  const std::string message = Read("12400.FLS");
  // 49 matches are attached; the count began at 1 and reached 50.
  EXPECT_TRUE(Holds(message, "    Attached: MANY\\F58.TXT\r\n    Maximum Files Attached Exceeded\r\n"));
  EXPECT_FALSE(Holds(message, "F59.TXT"));
  EXPECT_EQ(FlowLines().size(), 1u + 49u);
}

TEST_F(AttachmentTest, WildcardWithoutMatchesIsReported) {
  EXPECT_EQ(SendWith({"*.ZZZ\r", "Y", "\r"}), 0);
  EXPECT_TRUE(Holds(Sent(), " You named the file: *.ZZZ\r\n Sorry, unable to locate that file !\r\n"
                            " Press [\x11\xC4\xC4\xD9] to proceed           : "));
}

TEST_F(AttachmentTest, FileListFourNamesToALine) {
  for (const char* name : {"A.TXT", "B.TXT", "C.TXT", "D.TXT", "E.TXT"}) WriteFile(name, "x");
  EXPECT_EQ(SendWith({"?\r", "?.TXT\r"}), 0);
  EXPECT_TRUE(Holds(Sent(), PadRight("A.TXT", 20) + PadRight("B.TXT", 20) + PadRight("C.TXT", 20) +
                                PadRight("D.TXT", 20) + PadRight("E.TXT", 20) + "\r\n"));
}

TEST_F(AttachmentTest, AnonymousCallerAttachesOnlyInsideTheNode) {
  WriteFile(Root("SECRET.TXT"), "outside");
  WriteFile("NOTES.TXT", "notes");
  EXPECT_EQ(SendWith({"C:\\SECRET.TXT\r", "Y", "..\\*.TXT\r", "Y", "KIVRAN.CFG\r", "Y", "*.CFG\r",
                      "Y", "\r", "?\r", "..\\*.*\r", "NOTES.TXT\r", "Y"}),
            0);
  const std::string refused = std::string(RefusedNameLine) + "\r\n";
  std::size_t refusals = 0;
  for (std::size_t at = Sent().find(refused); at != std::string::npos;
       at = Sent().find(refused, at + 1))
    ++refusals;
  EXPECT_EQ(refusals, 4u);  // the outside name and pattern, the protected file, the list
  // "*.CFG" finds nothing it may take.
  EXPECT_TRUE(Holds(Sent(), " You named the file: *.CFG\r\n"));
  EXPECT_EQ(FlowLines(), (std::vector<std::string>{area + "12400.FLS", "NOTES.TXT"}));
}

TEST_F(AttachmentTest, PasswordCallerAttachesAsTheOperatorDoes) {
  WriteConfig({"REMOTEPASS SECRET"});
  WriteFile(Root("SECRET.TXT"), "outside");
  Caller({"secret\r"});
  EXPECT_EQ(SendWith({"C:\\SECRET.TXT\r", "Y"}), 0);
  EXPECT_EQ(FlowLines(), (std::vector<std::string>{area + "12400.FLS", "C:\\SECRET.TXT"}));
}

class MassMailTest : public RemoteTest {
 protected:
  int MassMail(const std::vector<std::string>& listAnswers) {
    Caller({"E", "all\r", "\r", "News\r", "one\r", "\r", "S"});
    for (const std::string& answer : listAnswers) line.Type(answer);
    Caller({"N", "Q"});
    return Remote();
  }
  static std::string Copy(const std::string& label, const std::vector<std::string>& tags) {
    std::vector<std::string> lines{"FLASH MESSAGE FOR -->  All " + label + " ",
                                   "From: ANNA BERG at 12/345",
                                   "      HARBOUR POINT   ",
                                   "Date: Mar 05, 1991 at 09:07",
                                   "Subj: NEWS",
                                   "   ",
                                   "one",
                                   "   ",
                                   "",
                                   "--* From: ANNA BERG",
                                   "--* Date: Mar 05, 1991 at 09:07",
                                   "--* Subj: NEWS",
                                   "--* Back: 12345.FLS",
                                   "--* Addr: 12/345",
                                   "  * Pellion 1.45 Mar 05, 1991 at 09:07",
                                   "[CON]12345"};
    for (const std::string& tag : tags) lines.push_back("[CON]" + tag);
    return Lines(lines);
  }
};

TEST_F(MassMailTest, EveryMemberOfTheListGetsItsCopy) {
  File("NODES.MAS", {"123 sales", "123456789", "AB;CD", "X,Y", "..\\..\\AB", "400", "", "12400"});
  WriteFile("12400.FLS", "FLASH MESSAGE FOR --> OLD\r\n");
  EXPECT_EQ(MassMail({"nodes\r"}), 0);
  EXPECT_EQ(Read("123.FLS"), Copy("[NODES]", {"SALES"}));
  EXPECT_EQ(Read("123.FLO"), Lines({area + "123.FLS"}));
  EXPECT_EQ(Read("400.FLS"), Copy("[NODES]", {}));
  EXPECT_EQ(Read("12400.FLS"), "FLASH MESSAGE FOR --> OLD\r\n\r\n[END]\r\n\r\n" + Copy("[NODES]", {}));
  EXPECT_FALSE(FileExists("123456789.FLS"));
  EXPECT_FALSE(FileExists(Root("AB.FLS")));
  EXPECT_TRUE(Holds(Sent(), " Creating: " + area + "123.FLS" + std::string(11, ' ') + area +
                                "123.FLO\r\n"));
  EXPECT_FALSE(Holds(Sent(), "Send to address"));
  EXPECT_FALSE(Holds(Sent(), "Copy outgoing message"));
}

TEST_F(MassMailTest, MissingListIsAskedForAgainAndEnterQuits) {
  EXPECT_EQ(MassMail({"nolist\r", "\r"}), 0);
  EXPECT_TRUE(Holds(Sent(), " Sorry, cannot locate Mass Mailing file: NOLIST.MAS\r\n"));
  EXPECT_EQ(ListDirectory(), (std::vector<std::string>{"KIVRAN.CFG", "KIVRAN.IDX", "KIVRAN.TOC",
                                                       "TALVO.LOG", "TALVO.OVR"}));
}

TEST_F(MassMailTest, AnonymousCallerNamesOnlyAListOfTheNode) {
  WriteFile(Root("OUT.MAS"), "400\r\n");
  EXPECT_EQ(MassMail({"C:\\OUT.MAS\r", "\r"}), 0);
  EXPECT_TRUE(Holds(Sent(), std::string(RefusedNameLine)));
  EXPECT_FALSE(FileExists("400.FLS"));
}

}  // namespace
}  // namespace talvo::remote
