#include "platform/fd_text_reader.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include "tests/support/test_support.h"

namespace talvo {
namespace {

struct ReadCase {
  const char* what;
  std::string bytes;
  std::size_t maxLength;
  std::vector<std::string> lines;
};

void PrintTo(const ReadCase& c, std::ostream* out) { *out << c.what; }

// Every case is read through buffers of several sizes, so that line ends,
// CR LF pairs and skipped tails also fall across buffer boundaries.
class TextReaderTable : public ::testing::TestWithParam<ReadCase> {
 protected:
  test::TempDir temp_;
};

std::vector<std::string> ReadAll(const std::string& path, std::size_t bufferSize,
                                 std::size_t maxLength) {
  const int fd = ::open(path.c_str(), O_RDONLY);
  EXPECT_GE(fd, 0);
  FdTextReader reader(fd, bufferSize);
  std::vector<std::string> lines;
  std::string line;
  while (reader.ReadLine(line, maxLength)) lines.push_back(line);
  EXPECT_FALSE(reader.ReadLine(line, maxLength)) << "the end stays the end";
  return lines;
}

TEST_P(TextReaderTable, ReadsLines) {
  const ReadCase& c = GetParam();
  test::WriteFile("TEXT.TXT", c.bytes);
  for (std::size_t bufferSize : {1u, 2u, 3u, 5u, 64u * 1024u})
    EXPECT_EQ(ReadAll("TEXT.TXT", bufferSize, c.maxLength), c.lines)
        << c.what << ", buffer of " << bufferSize;
}

// Bytes read whole before give the lines the file gives.
TEST_P(TextReaderTable, ReadsBytesHeldInMemoryAsTheFile) {
  const ReadCase& c = GetParam();
  FdTextReader reader{std::string_view(c.bytes)};
  std::vector<std::string> lines;
  std::string line;
  while (reader.ReadLine(line, c.maxLength)) lines.push_back(line);
  EXPECT_FALSE(reader.ReadLine(line, c.maxLength)) << "the end stays the end";
  EXPECT_EQ(lines, c.lines) << c.what;
}

TEST_P(TextReaderTable, EachLineOfBytesInMemoryAsTheFile) {
  const ReadCase& c = GetParam();
  std::vector<std::string> lines;
  ForEachLine(c.bytes, c.maxLength, [&lines](std::string_view line) { lines.emplace_back(line); });
  EXPECT_EQ(lines, c.lines) << c.what;
}

// The same file read in pieces of at most a few bytes and joined again gives
// every line whole.
std::vector<std::string> ReadAllInPieces(const std::string& path, std::size_t bufferSize,
                                         std::size_t maxPart) {
  const int fd = ::open(path.c_str(), O_RDONLY);
  EXPECT_GE(fd, 0);
  FdTextReader reader(fd, bufferSize);
  std::vector<std::string> lines;
  std::string line, part;
  bool ended = false;
  while (reader.ReadLinePart(part, maxPart, ended)) {
    EXPECT_TRUE(ended || part.size() >= maxPart) << "a piece short of the line's end";
    line += part;
    if (!ended) continue;
    lines.push_back(line);
    line.clear();
  }
  EXPECT_TRUE(line.empty());
  return lines;
}

TEST_P(TextReaderTable, ReadsWholeLinesInPieces) {
  const ReadCase& c = GetParam();
  test::WriteFile("TEXT.TXT", c.bytes);
  const std::vector<std::string> whole = ReadAll("TEXT.TXT", 1, 1u << 20);
  for (std::size_t bufferSize : {1u, 2u, 3u, 5u, 64u * 1024u})
    for (std::size_t maxPart : {1u, 2u, 4u, 1000u})
      EXPECT_EQ(ReadAllInPieces("TEXT.TXT", bufferSize, maxPart), whole)
          << c.what << ", buffer of " << bufferSize << ", pieces of " << maxPart;
}

// Lines read as views, in the buffer or put together, are the lines ReadLine
// gives, wherever the buffer boundaries fall.
TEST_P(TextReaderTable, ReadsLinesAsViews) {
  const ReadCase& c = GetParam();
  test::WriteFile("TEXT.TXT", c.bytes);
  for (std::size_t bufferSize : {1u, 2u, 3u, 5u, 7u, 64u * 1024u}) {
    const int fd = ::open("TEXT.TXT", O_RDONLY);
    ASSERT_GE(fd, 0);
    FdTextReader reader(fd, bufferSize);
    std::vector<std::string> lines;
    std::string_view line;
    std::string storage;
    while (reader.ReadLineView(line, storage, c.maxLength)) lines.emplace_back(line);
    EXPECT_FALSE(reader.ReadLineView(line, storage, c.maxLength)) << "the end stays the end";
    EXPECT_EQ(lines, c.lines) << c.what << ", buffer of " << bufferSize;
  }
  FdTextReader inMemory{std::string_view(c.bytes)};
  std::vector<std::string> lines;
  std::string_view line;
  std::string storage;
  while (inMemory.ReadLineView(line, storage, c.maxLength)) lines.emplace_back(line);
  EXPECT_EQ(lines, c.lines) << c.what << ", in memory";
}

// Lines taken from what a reader shows ahead, by the caller itself, and lines
// read in turn are the lines ReadLine gives. What it shows is whole lines,
// nothing from a Ctrl-Z on; where the buffer holds the whole file, it is all
// of them after the first read.
TEST_P(TextReaderTable, LinesTakenAheadAreTheLinesItReads) {
  const ReadCase& c = GetParam();
  test::WriteFile("TEXT.TXT", c.bytes);
  const std::string_view bytes(c.bytes);
  const std::string_view beforeCtrlZ = bytes.substr(0, bytes.find('\x1a'));
  for (std::size_t bufferSize : {1u, 2u, 3u, 5u, 7u, 64u * 1024u}) {
    const int fd = ::open("TEXT.TXT", O_RDONLY);
    ASSERT_GE(fd, 0);
    FdTextReader reader(fd, bufferSize);
    std::vector<std::string> lines;
    std::string_view line;
    std::string storage;
    for (int step = 0;; ++step) {
      const std::string_view ahead = reader.LinesAhead();
      if (bufferSize > bytes.size() && step == 1) {
        const std::size_t firstLf = beforeCtrlZ.find('\n');
        const std::size_t lastLf = beforeCtrlZ.rfind('\n');
        EXPECT_EQ(ahead, firstLf == lastLf ? std::string_view()
                                           : beforeCtrlZ.substr(firstLf + 1, lastLf - firstLf))
            << c.what << ", whole file buffered";
      }
      if (ahead.empty()) {
        if (!reader.ReadLineView(line, storage, c.maxLength)) break;
        lines.emplace_back(line);
        continue;
      }
      EXPECT_EQ(ahead.back(), '\n') << c.what;
      EXPECT_EQ(ahead.find('\x1a'), std::string_view::npos) << c.what;
      // Every other time, only the first line of them is taken.
      std::size_t taken = 0;
      for (std::size_t lf; (lf = ahead.find('\n', taken)) != std::string_view::npos;) {
        lines.emplace_back(LineOfBytes(ahead.substr(taken), lf - taken, c.maxLength));
        taken = lf + 1;
        if (step % 2 == 0) break;
      }
      reader.TakeAhead(taken);
    }
    EXPECT_EQ(lines, c.lines) << c.what << ", buffer of " << bufferSize;
  }
}

INSTANTIATE_TEST_SUITE_P(
    LineEnds, TextReaderTable,
    ::testing::Values(
        ReadCase{"CR LF", "ONE\r\nTWO\r\n", 128, {"ONE", "TWO"}},
        ReadCase{"lone LF", "ONE\nTWO\n", 128, {"ONE", "TWO"}},
        ReadCase{"mixed, empty lines", "\r\nA\n\nB\r\n", 128, {"", "A", "", "B"}},
        ReadCase{"no final line end", "ONE\r\nTWO", 128, {"ONE", "TWO"}},
        ReadCase{"lone CR is a byte", "A\rB\r\nC\r\r\n", 128, {"A\rB", "C\r"}},
        ReadCase{"CR at the very end", "A\r", 128, {"A\r"}},
        ReadCase{"Ctrl-Z ends the file", "ONE\r\nTWO\x1a" "THREE\r\n", 128, {"ONE", "TWO"}},
        ReadCase{"Ctrl-Z after a line end", "ONE\r\n\x1a\r\nMORE\r\n", 128, {"ONE"}},
        ReadCase{"Ctrl-Z first", "\x1a" "ONE\r\n", 128, {}},
        ReadCase{"empty file", "", 128, {}},
        ReadCase{"long line keeps its head", "ABCDEFGHIJ\r\nXY\r\n", 4, {"ABCD", "XY"}},
        ReadCase{"cut exactly before CR LF", "ABCD\r\nEFGHI\nJ", 4, {"ABCD", "EFGH", "J"}},
        ReadCase{"CR in the skipped tail", "ABCDE\rF\r\nG\r\n", 4, {"ABCD", "G"}},
        ReadCase{"zero length", "ABC\r\nD\r\n", 0, {"", ""}},
        ReadCase{"CR LF then Ctrl-Z, LF then end", "A\r\nB\x1a", 128, {"A", "B"}},
        ReadCase{"lines of many lengths",
                 "1\r\n22\n333\r\n4444\n55555\r\n\r\n666666\n7", 5,
                 {"1", "22", "333", "4444", "55555", "", "66666", "7"}},
        ReadCase{"code page 437 and NUL untouched",
                 std::string("\xc4\xc4\xd9\x11\x00\xff\r\n", 8), 128,
                 {std::string("\xc4\xc4\xd9\x11\x00\xff", 6)}}));

TEST(TextReader, StreamsAHugeLineInBoundedMemory) {
  test::TempDir temp;
  // A 50 MB line (a sparse file of NUL bytes) between two short ones.
  {
    const int fd = ::open("BIG.TXT", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, "HEAD\r\n", 6), 6);
    const off_t tail = 6 + 50 * 1024 * 1024;
    ASSERT_EQ(::pwrite(fd, "\r\nLAST\r\n", 8, tail), 8);
    ::close(fd);
  }
  rusage before{};
  ::getrusage(RUSAGE_SELF, &before);
  const std::vector<std::string> lines = ReadAll("BIG.TXT", FdTextReader::DefaultBufferSize, 128);
  rusage after{};
  ::getrusage(RUSAGE_SELF, &after);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "HEAD");
  EXPECT_EQ(lines[1], std::string(128, '\0'));
  EXPECT_EQ(lines[2], "LAST");
  EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 8 * 1024) << "peak memory grew by KiB";
}

}  // namespace
}  // namespace talvo
