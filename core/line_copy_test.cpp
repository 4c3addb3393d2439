// Copying lines whole in pieces: lines longer than a piece, filters that see
// a line's head, and a failed write.
#include "core/line_copy.h"

#include <gtest/gtest.h>

#include "platform/testing/fake_host.h"
#include "platform/testing/faulty_file_system.h"
#include "tests/support/node_fixture.h"
#include "tests/support/test_support.h"

namespace talvo {
namespace {

class LineCopyTest : public test::NodeTest {
 protected:
  std::string Copy(const std::string& bytes, const LineFilter& filter = {}) {
    WriteFile("IN.TXT", bytes);
    auto in = fs.OpenText("IN.TXT");
    auto out = fs.Create("OUT.TXT");
    EXPECT_TRUE(CopyLines(*in, out.get(), filter));
    out->Close();
    return ReadFile("OUT.TXT");
  }
  FileSystem& fs = nodeFs;
};

TEST_F(LineCopyTest, LinesOfAnyLengthArriveWholeWithCrLf) {
  const std::string huge(3 * LinePieceLength + 17, 'h');
  EXPECT_EQ(Copy("a\n" + huge + "\r\n\r\nlast"), test::CrLfLines({"a", huge, "", "last"}));
  EXPECT_EQ(Copy(""), "");
  EXPECT_EQ(Copy("x\x1a" "after"), "x\r\n");
}

TEST_F(LineCopyTest, TheFilterSeesEachLinesHead) {
  const std::string huge(2 * LinePieceLength, 't');
  std::vector<std::string> heads;
  const std::string copied = Copy(test::CrLfLines({"[CON]A", "keep", "[CON]" + huge, "end"}),
                                  [&heads](std::string_view head) {
                                    heads.emplace_back(head.substr(0, 6));
                                    return !head.starts_with("[CON]");
                                  });
  EXPECT_EQ(copied, test::CrLfLines({"keep", "end"}));
  EXPECT_EQ(heads, (std::vector<std::string>{"[CON]A", "keep", "[CON]t", "end"}));
}

TEST_F(LineCopyTest, AFailedWriteIsReported) {
  WriteFile("IN.TXT", std::string(100000, 'f') + "\r\n");
  FaultyFileSystem full(fs);
  full.SetByteBudget(1000);
  auto in = fs.OpenText("IN.TXT");
  auto out = full.Create("OUT.TXT");
  EXPECT_FALSE(CopyLines(*in, out.get()));
}

}  // namespace
}  // namespace talvo
