#include "core/flow_line.h"

#include <gtest/gtest.h>

#include "platform/testing/fake_host.h"
#include "tests/support/node_fixture.h"
#include "tests/support/test_support.h"

namespace talvo {
namespace {


using FlowLineTest = test::NodeTest;

TEST_F(FlowLineTest, MakesTheFileOrAddsTheLineLast) {
  ASSERT_TRUE(AddFlowLine(host, "1.FLO", "C:\\KIVRAN\\1.FLS"));
  EXPECT_EQ(ReadFile("1.FLO"), "C:\\KIVRAN\\1.FLS\r\n");
  // A last line without its line end stays a line of its own.
  WriteFile("2.FLO", "C:\\FILES\\A.ZIP\r\nC:\\FILES\\B.ZIP");
  ASSERT_TRUE(AddFlowLine(host, "2.FLO", "C:\\KIVRAN\\2.FLS"));
  EXPECT_EQ(ReadFile("2.FLO"), "C:\\FILES\\A.ZIP\r\nC:\\FILES\\B.ZIP\r\nC:\\KIVRAN\\2.FLS\r\n");
}

TEST_F(FlowLineTest, FailsWhenTheFileCannotBeWritten) {
  MakeDirectories("3.FLO");
  EXPECT_FALSE(AddFlowLine(host, "3.FLO", "C:\\KIVRAN\\3.FLS"));
}

}  // namespace
}  // namespace talvo

namespace talvo {
namespace {

using ContinueFlowFileTest = test::NodeTest;

TEST_F(ContinueFlowFileTest, KeepsTheListedFilesAndAddsAfterThem) {
  WriteFile("12345.FLO", "C:\\KIVRAN\\12345.HLO\r\nC:\\FILES\\MAP.ZIP");
  auto flow = ContinueFlowFile(host, "12345.FLO");
  ASSERT_TRUE(flow);
  flow->WriteLine("C:\\KIVRAN\\12345.FLS");
  ASSERT_TRUE(flow->Commit());
  EXPECT_EQ(ReadFile("12345.FLO"),
            "C:\\KIVRAN\\12345.HLO\r\nC:\\FILES\\MAP.ZIP\r\nC:\\KIVRAN\\12345.FLS\r\n");
  auto fresh = ContinueFlowFile(host, "777.FLO");
  ASSERT_TRUE(fresh);
  fresh->WriteLine("777.FLS");
  ASSERT_TRUE(fresh->Commit());
  EXPECT_EQ(ReadFile("777.FLO"), "777.FLS\r\n");
}

}  // namespace
}  // namespace talvo
