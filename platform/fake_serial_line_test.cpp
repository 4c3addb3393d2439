#include "platform/testing/fake_serial_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace talvo {
namespace {

namespace e = line_error;

std::string ReadAll(FakeSerialLine& line) {
  std::string got;
  int ch = 0, status = 0;
  int count = 0;
  while (line.InputCount(1, count) == e::Ok && count > 0 && line.ReadChar(1, ch, status) == e::Ok)
    got.push_back(static_cast<char>(ch));
  return got;
}

class FakeLine : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(line_.Open(1, 512, 2048, 0, 0), e::Ok); }
  FakeSerialLine line_;
};

TEST_F(FakeLine, BurstsSurviveTheFlushBeforeEachQuestion) {
  line_.Type("E");
  line_.Type("Bob\r");
  ASSERT_EQ(line_.FlushInput(1), e::Ok);
  ASSERT_EQ(line_.WaitForInput(1, 18), e::Ok);
  int ch = 0, status = 0;
  ASSERT_EQ(line_.ReadChar(1, ch, status), e::Ok);
  EXPECT_EQ(ch, 'E');
  ASSERT_EQ(line_.FlushInput(1), e::Ok);
  EXPECT_EQ(ReadAll(line_), "Bob\r");
  EXPECT_EQ(line_.InputFlushes(), 2);
}

TEST_F(FakeLine, TypedAheadIsFlushed) {
  line_.TypeAhead("junk");
  line_.Type("Y");
  ASSERT_EQ(line_.FlushInput(1), e::Ok);
  EXPECT_EQ(ReadAll(line_), "Y");
}

TEST_F(FakeLine, RestOfABurstIsFlushedWithTheQueue) {
  line_.Type("EX");
  ASSERT_EQ(line_.WaitForInput(1, 18), e::Ok);
  int ch = 0, status = 0;
  ASSERT_EQ(line_.ReadChar(1, ch, status), e::Ok);
  ASSERT_EQ(line_.FlushInput(1), e::Ok);
  line_.KeepCarrierWhenIdle();
  EXPECT_EQ(line_.WaitForInput(1, 18), e::TimeOut);
}

TEST_F(FakeLine, CallerHangsUpWhenTheScriptEnds) {
  line_.Type("Q");
  EXPECT_EQ(ReadAll(line_), "Q");
  int status = 0;
  ASSERT_EQ(line_.GetParameter(1, line_parameter::ModemStatus, status), e::Ok);
  EXPECT_EQ(status & ModemStatusCarrier, 0);
  EXPECT_EQ(line_.WaitForInput(1, 18), e::TimeOut);
  EXPECT_EQ(line_.WriteChar(1, 'x'), e::Ok);
  EXPECT_EQ(line_.Sent(), "");
}

TEST_F(FakeLine, IdleCallerKeepsTheCarrierAndTheHookSeesTheTicks) {
  line_.KeepCarrierWhenIdle();
  std::vector<int> waited;
  line_.OnIdle([&](int ticks) { waited.push_back(ticks); });
  EXPECT_EQ(line_.WaitForInput(1, 18), e::TimeOut);
  int count = -1;
  ASSERT_EQ(line_.InputCount(1, count), e::Ok);
  EXPECT_EQ(waited, (std::vector<int>{18, 0}));
  EXPECT_TRUE(line_.Carrier());
}

TEST_F(FakeLine, InputWantedHookAnswersFromWhatWasSent) {
  for (const char c : std::string("Name? ")) line_.WriteChar(1, c);
  line_.OnInputWanted([&] {
    if (line_.Sent().find("Name? ") != std::string::npos) line_.Type("Ann\r");
    line_.ClearSent();
  });
  EXPECT_EQ(ReadAll(line_), "Ann\r");
  EXPECT_FALSE(line_.Carrier());  // the hook typed nothing more
}

TEST_F(FakeLine, LargeBurstArrivesAsTheQueueEmpties) {
  line_.Type(std::string(1300, 'f'));
  int count = 0;
  ASSERT_EQ(line_.InputCount(1, count), e::Ok);
  EXPECT_EQ(count, 512);
  EXPECT_EQ(line_.BytesNotArrived(), 788u);
  EXPECT_EQ(ReadAll(line_).size(), 1300u);
}

TEST_F(FakeLine, StatusTravelsWithEachByte) {
  line_.Type("p", line_status::ParityError | line_status::Overrun);
  int ch = 0, status = 0;
  ASSERT_EQ(line_.ReadChar(1, ch, status), e::Ok);
  EXPECT_EQ(ch, 'p');
  EXPECT_EQ(status & line_status::Rejected, line_status::Overrun);
}

TEST_F(FakeLine, HangUpAfterSending) {
  line_.HangUpAfterSending(3);
  for (const char c : std::string("abcdef")) EXPECT_EQ(line_.WriteChar(1, c), e::Ok);
  EXPECT_EQ(line_.Sent(), "abc");
  EXPECT_FALSE(line_.Carrier());
}

TEST_F(FakeLine, BlocksAreRecordedUpToAHangUp) {
  ASSERT_EQ(line_.WriteBlock(1, "Welcome\r\n"), e::Ok);
  line_.HangUpAfterSending(2);
  ASSERT_EQ(line_.WriteBlock(1, "abcdef"), e::Ok);
  EXPECT_EQ(line_.Sent(), "Welcome\r\nab");
  EXPECT_EQ(line_.Calls(LineOperation::WriteBlock), 2);
  EXPECT_EQ(line_.WriteBlock(1, std::string(3000, 'x')), e::Ok);  // hung up: dropped
}

TEST_F(FakeLine, FaultsAndChecksAsOnTheHost) {
  line_.Fail(LineOperation::WriteChar, e::TransmitFault, 2);
  EXPECT_EQ(line_.WriteChar(1, 'a'), e::TransmitFault);
  EXPECT_EQ(line_.WriteChar(1, 'b'), e::TransmitFault);
  EXPECT_EQ(line_.WriteChar(1, 'c'), e::Ok);
  EXPECT_EQ(line_.Sent(), "c");
  EXPECT_EQ(line_.Calls(LineOperation::WriteChar), 3);
  LineRecord record;
  record.speed = 2000;
  EXPECT_EQ(line_.SetLineRecord(1, record), e::BadSpeed);
  EXPECT_EQ(line_.Record().speed, 2400);
  EXPECT_EQ(line_.Open(1, 512, 2048, 0, 0), e::AlreadyOpen);
  EXPECT_EQ(line_.WriteChar(2, 'x'), e::NotOpen);
  EXPECT_EQ(line_.ErrorText(e::BadSpeed).hint, StandardErrorText(e::BadSpeed).hint);
  ASSERT_EQ(line_.SetParameter(1, line_parameter::KeepLineAtClose, 1), e::Ok);
  EXPECT_EQ(line_.Close(1), e::Ok);
  EXPECT_EQ(line_.KeepLineAtClose(), 1);
  EXPECT_EQ(line_.CloseCount(), 1);
  EXPECT_FALSE(line_.IsOpen());
}

TEST_F(FakeLine, TransmitBacklogCountsDown) {
  line_.SetTransmitBacklog(250, 100);
  std::vector<int> counts;
  int count = 0;
  do {
    ASSERT_EQ(line_.TransmitCount(1, count), e::Ok);
    counts.push_back(count);
  } while (count > 0);
  EXPECT_EQ(counts, (std::vector<int>{250, 150, 50, 0}));
}

}  // namespace
}  // namespace talvo
