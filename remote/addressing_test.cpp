// Addressing: hold, invalid addresses, the index check, existing message
// files, named files, and what an anonymous caller may name.

#include <functional>

#include "remote/caller_names.h"
#include "platform/testing/faulty_file_system.h"
#include "remote/remote_test_support.h"

namespace talvo::remote {
namespace {

class AddressingTest : public RemoteTest {
 protected:
  // A one-line message to BOB, then the given address answers, then no more
  // addresses, no library copy, no other message, Q.
  int Address(const std::vector<std::string>& answers) {
    Caller({"E", "Bob\r", "\r", "Tides\r", "one\r", "\r", "S"});
    for (const std::string& answer : answers) line.Type(answer);
    Caller({"\r", "N", "N", "Q"});
    return Remote();
  }
  std::string Entry() {
    return Lines({"FLASH MESSAGE FOR --> BOB", "From: ANNA BERG at 12/345", "      HARBOUR POINT   ",
                  "Date: Mar 05, 1991 at 09:07", "Subj: TIDES", "   ", "one", "   ", "",
                  "--* From: ANNA BERG   [REMOTE]", "--* Date: Mar 05, 1991 at 09:07",
                  "--* Subj: TIDES", "--* Back: 12345.FLS", "--* Addr: 12/345",
                  "  * Pellion 1.45 Mar 05, 1991 at 09:07"});
  }
  std::vector<std::string> Outbound() {
    std::vector<std::string> names;
    for (const std::string& name : ListDirectory())
      if (name.find(".F") != std::string::npos || name.find(".H") != std::string::npos ||
          name.find(".TXT") != std::string::npos)
        names.push_back(name);
    return names;
  }
};

TEST_F(AddressingTest, HeldMessageGoesToTheHeldFile) {
  EXPECT_EQ(Address({"12/400H\r", "Y", "\r"}), 0);
  EXPECT_EQ(Read("12400.HLO"), Entry());
  EXPECT_EQ(Read("12400.FLO"), Lines({area + "12400.HLO"}));
  EXPECT_FALSE(FileExists("12400.FLS"));
}

TEST_F(AddressingTest, InvalidAddressesAskAgain) {
  EXPECT_EQ(Address({"12345/400\r", "Y", "12400\r", "Y", " ", "12/400\r", "N", "7/100\r", "Y", "\r"}), 0);
  EXPECT_TRUE(Holds(Sent(), ": 12345/400\r\n Please confirm address (Y/n)      : Y\r\n"
                            " Invalid address, please try again...\r\n"));
  EXPECT_TRUE(Holds(Sent(), " Invalid address.  Please separate net and node with a /.\r\n"
                            " Press any key to proceed:  \r\n"));
  EXPECT_EQ(Outbound(), (std::vector<std::string>{"7100.FLO", "7100.FLS"}));
}

TEST_F(AddressingTest, EmptyNetOrNodeEndsAddressing) {
  for (const char* address : {"/400\r"}) {
    SCOPED_TRACE(address);
    FakeSerialLine call;
    for (const char* answer : {"E", "Bob\r", "\r", "x\r", "one\r", "\r", "S"}) call.Type(answer);
    call.Type(address);
    call.Type("Y");
    call.Type("N");  // the library question comes next
    call.Type("N");
    call.Type("Q");
    EXPECT_EQ(RemoteOn(call), 0);
    EXPECT_TRUE(Holds(call.Sent(), " Please confirm address (Y/n)      : Y\r\n"
                                   " Copy outgoing message to Library (y/N) : N"));
    EXPECT_TRUE(Outbound().empty());
  }
}

TEST_F(AddressingTest, IndexMissOnlyOnAddressAnyway) {
  EXPECT_EQ(Address({"99/1\r", "Y", "N", "99/2\r", "Y", "Y", "\r"}), 0);
  const std::string miss = " Unable to locate this address in your IDX file.\r\n"
                           " Address this message anyway [N/y] : ";
  EXPECT_TRUE(Holds(Sent(), miss + "N \r\n"));
  EXPECT_TRUE(Holds(Sent(), miss + "Y \r\n"));
  EXPECT_EQ(Outbound(), (std::vector<std::string>{"992.FLO", "992.FLS"}));
}

TEST_F(AddressingTest, MissingIndexLetsEveryAddressThrough) {
  ASSERT_TRUE(RemoveFile("KIVRAN.IDX"));
  EXPECT_EQ(Address({"99/1\r", "Y", "\r"}), 0);
  EXPECT_FALSE(Holds(Sent(), "Unable to locate"));
  EXPECT_EQ(Read("991.FLS"), Entry());
}

TEST_F(AddressingTest, ExistingMessageFileOverwriteAppendSkip) {
  const std::string old = Lines({"FLASH MESSAGE FOR --> ANN", "older mail"});
  struct Case {
    const char* key;
    std::string file;
    std::string flow;
  } cases[] = {
      {"A", old + "[END]\r\n" + Entry(), Lines({"C:\\HELD\\12400.HLO", "ATTACHED.ZIP", area + "12400.FLS"})},
      {"O", Entry(), Lines({area + "12400.FLS"})},
      {"S", old, Lines({"C:\\HELD\\12400.HLO", "ATTACHED.ZIP"})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    WriteFile("12400.FLS", old);
    File("12400.FLO", {"C:\\HELD\\12400.HLO", "ATTACHED.ZIP"});
    FakeSerialLine call;
    for (const char* answer : {"E", "Bob\r", "\r", "Tides\r", "one\r", "\r", "S", "12/400\r", "Y",
                               "X", c.key})
      call.Type(answer);
    if (std::string(c.key) != "S") call.Type("\r");  // no attachment
    for (const char* answer : {"\r", "N", "N", "Q"}) call.Type(answer);
    EXPECT_EQ(RemoteOn(call), 0);
    EXPECT_TRUE(Holds(call.Sent(), " This Flash Message already exists!\r\n"
                                   " Press O)verwrite, A)ppend, S)kip : X\r\n"
                                   " Press O)verwrite, A)ppend, S)kip : " +
                                       std::string(c.key) + "\r\n"));
    EXPECT_EQ(Read("12400.FLS"), c.file);
    EXPECT_EQ(Read("12400.FLO"), c.flow);
  }
}

TEST_F(AddressingTest, NewMessageFileKeepsWhatTheFlowFileListsAndTidiesIt) {
  File("12400.FLO", {"C:\\HELD\\12400.HLO", "", "C:\\HELD\\12400.HLO", "ATTACHED.ZIP"});
  EXPECT_EQ(Address({"12/400\r", "Y", "\r"}), 0);
  EXPECT_EQ(Read("12400.FLO"), Lines({"C:\\HELD\\12400.HLO", "ATTACHED.ZIP", area + "12400.FLS"}));
}

TEST_F(AddressingTest, NamedFilesAndTheirFlowFiles) {
  EXPECT_EQ(Address({"!notes.txt\r", "Y", "\r", "relay/\r", "Y", "\r", "!PLAIN\r", "Y"}), 0);
  EXPECT_EQ(Read("NOTES.TXT"), Entry());
  EXPECT_EQ(Read("NOTES.FLO"), Lines({area + "NOTES.TXT"}));
  EXPECT_EQ(Read("RELAY.FLS"), Entry());
  EXPECT_EQ(Read("RELAY.FLO"), Lines({area + "RELAY.FLS"}));
  // Anonymous callers may name only base.ext: "!PLAIN" is refused.
  EXPECT_FALSE(FileExists("PLAIN"));
  EXPECT_TRUE(Holds(Sent(), ": Y\r\n" + std::string(RefusedNameLine) + "\r\n"));
}

TEST_F(AddressingTest, MessageFileThatWouldBeItsOwnFlowFileIsRefused) {
  EXPECT_EQ(Address({"!notes.flo\r", "Y", "relay/\r", "Y", "\r"}), 0);
  EXPECT_TRUE(Holds(Sent(), ": Y\r\n Invalid address, please try again...\r\n"));
  EXPECT_FALSE(FileExists("NOTES.FLO"));
  EXPECT_EQ(Read("RELAY.FLO"), Lines({area + "RELAY.FLS"}));
}

TEST_F(AddressingTest, NameWithoutDotGetsTheFlowFileNameAndFLO) {
  WriteConfig({"REMOTEPASS SECRET"});
  Caller({"secret\r"});
  EXPECT_EQ(Address({"!PLAIN\r", "Y", "\r"}), 0);
  EXPECT_EQ(Read("PLAIN"), Entry());
  EXPECT_EQ(Read("PLAIN.FLO"), Lines({area + "PLAIN"}));
}

TEST_F(AddressingTest, MessageFileThatCannotBeWrittenIsReportedAndNotListed) {
  MakeDirectories("12400.FLS");  // in the way of the message file
  WriteConfig({"REMOTEPASS SECRET"});  // an anonymous caller could not name it at all
  Caller({"secret\r"});
  EXPECT_EQ(Address({"12/400\r", "Y", "\r", "\r"}), 0);
  EXPECT_TRUE(Holds(Sent(), " Unable to create Flash Message.\r\n Could not open the file: " + area +
                                "12400.FLS\r\n Press [\x11\xC4\xC4\xD9] to continue : "));
  EXPECT_FALSE(FileExists("12400.FLO"));
}

// A message file that cannot be written whole is never listed, and old mail
// stays as it was.
TEST_F(AddressingTest, FailedWritesLeaveTheNodesFilesAsTheyWere) {
  struct Case {
    const char* name;
    bool oldMail;
    std::function<void(FaultyFileSystem&)> fault;
    std::vector<std::string> answers;
  } cases[] = {
      {"new file refused", false,
       [this](FaultyFileSystem& fs) { fs.MakeNotWritable(area + "12400.FLS"); }, {"\r", "\r"}},
      {"append refused", true,
       [this](FaultyFileSystem& fs) { fs.MakeNotWritable(area + "12400.FLS"); }, {"A", "\r", "\r"}},
      {"disk full while writing", false,
       [](FaultyFileSystem& fs) { fs.SetByteBudget(250); }, {"\r", "\r"}},
  };
  const std::string old = Lines({"FLASH MESSAGE FOR --> ANN", "older mail"});
  const std::string oldFlow = Lines({area + "12400.FLS", "C:\\FILES\\ONE.ZIP"});
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearKivranArea();
    WriteFile("TALVO.OVR", "");
    WriteConfig({});
    if (c.oldMail) {
      WriteFile("12400.FLS", old);
      WriteFile("12400.FLO", oldFlow);
    }
    FaultyFileSystem faulty(nodeFs);
    Host onFaulty = fake.HostOn(faulty);
    FakeSerialLine call;
    for (const char* answer : {"E", "Bob\r", "\r", "Tides\r", "one\r", "\r", "S", "12/400\r", "Y"})
      call.Type(answer);
    for (const std::string& answer : c.answers) call.Type(answer);
    call.Type("\r");  // no more addresses
    call.Type("N");
    call.Type("N");
    c.fault(faulty);
    // The table of contents cannot be written either: the call ends with 1.
    ExitCodeOf([&] { remote::Run(onFaulty, {"2400", "1"}, call); });
    EXPECT_TRUE(Holds(call.Sent(), " Unable to create Flash Message.\r\n Could not open the file: " +
                                       area + "12400.FLS\r\n"))
        << call.Sent();
    EXPECT_EQ(FileExists("12400.FLS") ? Read("12400.FLS") : "", c.oldMail ? old : "");
    EXPECT_EQ(FileExists("12400.FLO") ? Read("12400.FLO") : "", c.oldMail ? oldFlow : "");
    for (const std::string& name : ListDirectory())
      EXPECT_FALSE(name.front() == '.') << name;  // no temporary file left
  }
}

TEST_F(AddressingTest, NodeSearch) {
  EXPECT_EQ(Address({"?\r", "relay\r"}), 0);
  EXPECT_TRUE(Holds(Sent(), " Enter search string (; for all)   : relay\r\n"
                            "  12400.FLS,1-555-0144;9600 LIGHTHOUSE RELAY [R] [S]\r\n"));
}

// What an anonymous caller may name, and that the operator and a caller
// with the password may name anything.
struct NameCase {
  const char* typed;   // the M)erge name, or an address answer
  bool merge;          // M)erge rather than an address
  bool allowed;
  const char* existing = "";  // the answer to "already exists"
};

class AnonymousCallerTest : public AddressingTest,
                            public ::testing::WithParamInterface<NameCase> {};

TEST_P(AnonymousCallerTest, StaysInsideTheNode) {
  const NameCase& c = GetParam();
  WriteFile(Root("SECRET.TXT"), "outside text\r\n");  // C:\SECRET.TXT, beside the area
  MakeDirectories("SUB");
  File("SUB/NOTES.TXT", {"inside text"});
  File("NOTES.TXT", {"inside text"});
  File("12400.HLO", {"held"});
  Caller({"E", "Bob\r", "\r", "Tides\r", "one\r", "\r"});
  if (c.merge) {
    Caller({"M", std::string(c.typed) + "\r", "\r", "\r", "S", "\r", "N", "N", "Q"});
  } else {
    Caller({"S", std::string(c.typed) + "\r", "Y", c.existing});
    if (c.allowed) Caller({"\r"});  // no attachment
    Caller({"\r", "N", "N", "Q"});
  }
  const std::vector<std::string> before = ListDirectory();
  const std::string cfg = Read("KIVRAN.CFG");
  EXPECT_EQ(Remote(), 0);
  EXPECT_EQ(Holds(Sent(), std::string(RefusedNameLine)), !c.allowed) << Sent();
  EXPECT_EQ(Read("KIVRAN.CFG"), cfg);
  if (!c.allowed) {
    EXPECT_FALSE(Holds(Sent(), "outside text"));
    std::vector<std::string> after = ListDirectory();
    after.erase(std::remove(after.begin(), after.end(), "KIVRAN.TOC"), after.end());
    after.erase(std::remove(after.begin(), after.end(), "TALVO.LOG"), after.end());
    std::vector<std::string> expected = before;
    expected.erase(std::remove(expected.begin(), expected.end(), "TALVO.LOG"), expected.end());
    EXPECT_EQ(after, expected);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Names, AnonymousCallerTest,
    ::testing::Values(NameCase{"NOTES.TXT", true, true},
                      NameCase{"KIVRAN.CFG", true, false},
                      NameCase{"C:\\KIVRAN\\KIVRAN.CFG", true, false},
                      NameCase{"C:\\SECRET.TXT", true, false},
                      NameCase{"..\\SECRET.TXT", true, false},
                      NameCase{"SUB\\NOTES.TXT", true, true},  // below the area
                      NameCase{"KIVRAN.BAK", true, false},      // a copy of a protected file
                      NameCase{"..\\KIVRAN.CFG", true, false},
                      NameCase{"/etc/passwd", true, false},
                      NameCase{"!..\\KIVRAN.CFG", false, false},
                      NameCase{"!KIVRAN.CFG", false, false},
                      NameCase{"!TALVO.KEY", false, false},
                      NameCase{"!NOTES.TXT", false, false},   // exists: not mail
                      NameCase{"!12400.HLO", false, true, "A"},  // held mail may be added to
                      NameCase{"!RELAY.BAT", false, false},
                      NameCase{"!12400.REQ", false, false},  // the node's file requests
                      NameCase{"!HLO.TMP", false, false},
                      NameCase{"!SUB\\NEW.TXT", false, false},   // not a plain name
                      NameCase{"!C:\\NEW.TXT", false, false},
                      NameCase{"..\\X/", false, false},
                      NameCase{"TALVO/", false, false},
                      NameCase{"KIVRAN/", false, false},
                      NameCase{"relay/", false, true},
                      NameCase{"..\\/1", false, false}));

TEST_F(AddressingTest, OperatorAndPasswordCallerNameFilesAsGiven) {
  WriteFile(Root("SECRET.TXT"), "outside text\r\n");  // C:\SECRET.TXT, beside the area
  MakeDirectories("SUB");
  WriteConfig({"REMOTEPASS SECRET"});
  Caller({"secret\r", "E", "Bob\r", "\r", "Tides\r", "one\r", "\r", "M", "C:\\SECRET.TXT\r",
          "\r", "R", "\r", "\r", "S", "!SUB\\NEW.TXT\r", "Y", "\r", "\r", "N", "N", "Q"});
  EXPECT_EQ(Remote(), 0);
  EXPECT_FALSE(Holds(Sent(), std::string(RefusedNameLine)));
  EXPECT_TRUE(Holds(Sent(), "  7:outside text\r\n"));
  EXPECT_TRUE(Holds(Read("SUB/NEW.TXT"), "outside text"));
  EXPECT_EQ(Read("SUB/NEW.FLO"), Lines({area + "SUB\\NEW.TXT"}));
}

}  // namespace
}  // namespace talvo::remote
