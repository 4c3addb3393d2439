#include "core/text_search_lines.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <vector>

#include "platform/fd_text_reader.h"
#include "tests/support/test_support.h"

namespace talvo {
namespace {

struct LinesCase {
  const char* what;
  std::string bytes;
  std::string part;
  std::size_t maxLength;
  std::vector<bool> holds;  // for each line read
};

void PrintTo(const LinesCase& c, std::ostream* out) { *out << c.what; }

// Numbers below a bound, the same on every run for a seed.
struct Dice {
  unsigned seed;
  unsigned operator()(unsigned below) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) % below;
  }
};

// The lines of bytes as the reader gives them alone, and which hold the text.
struct Alone {
  std::vector<std::string> lines;
  std::vector<bool> holds;
};
Alone ReadAlone(const std::string& bytes, std::size_t maxLength, const TextSearch& search) {
  Alone alone;
  FdTextReader reader{std::string_view(bytes)};
  for (std::string line; reader.ReadLine(line, maxLength);) {
    alone.holds.push_back(search.In(line));
    alone.lines.push_back(std::move(line));
  }
  return alone;
}

// Up to `longest` pieces: bytes of the alphabet, and in one of `oneIn` a
// piece of "never".
std::string NewsBytes(Dice& random, std::string_view alphabet, unsigned longest, unsigned oneIn) {
  std::string bytes;
  for (unsigned i = random(longest); i > 0; --i)
    bytes += random(oneIn) == 0 ? std::string("never").substr(0, 1 + random(5))
                                : std::string(1, alphabet[random(alphabet.size())]);
  return bytes;
}

// Lines of "x" with the search text on the lines given.
std::string LinesWithTextOn(int count, std::vector<int> on) {
  std::string bytes;
  for (int n = 0; n < count; ++n) {
    bytes += "line " + std::to_string(n) + " of the news";
    for (int hit : on)
      if (hit == n) bytes += " zqxj Never";
    bytes += n % 3 == 0 ? "\n" : "\r\n";
  }
  return bytes;
}

std::vector<bool> TrueOn(int count, std::vector<int> on) {
  std::vector<bool> holds(static_cast<std::size_t>(count), false);
  for (int hit : on) holds[static_cast<std::size_t>(hit)] = true;
  return holds;
}

const LinesCase linesCases[] = {
    {"at the first byte", "NEVER mind\r\nno\r\n", "never", 128, {true, false}},
    {"at the last byte, no final line end", "a\r\nb\r\nthe END", "end", 128, {false, false, true}},
    {"past the cut of a long line", "0123456789NEVER\r\nNEVER\r\n", "never", 10, {false, true}},
    {"ending just at the cut", "01234NEVER\r\n", "never", 10, {true}},
    {"one byte over the cut", "012345NEVER\r\n", "never", 10, {false}},
    {"across a line end is no match", "NEV\r\nER\r\nNEV\nER\n", "NEVER", 128,
     {false, false, false, false}},
    {"the CR of CR LF is no byte of the line", "X\r\nX\rY\r\n", "X\r", 128, {false, true}},
    {"a lone CR at the end stays", "A\r\nX\r", "X\r", 128, {false, true}},
    {"nothing from a Ctrl-Z on", "no\r\n\x1aNEVER\r\n", "never", 128, {false}},
    {"a match just before a Ctrl-Z", "x\r\nNEVER\x1a" "NEVER\r\n", "never", 128, {false, true}},
    {"only a to z fold", "\x8e\r\n\x84\r\n[\r\n{\r\n", "\x84{", 128, {false, false, false, false}},
    {"code page 437 bytes match themselves", "x\x84y\r\n", "\x84Y", 128, {true}},
    {"every line", "never\nnever\r\n\r\nnever\n", "NEVER", 128, {true, true, false, true}},
    {"far apart", LinesWithTextOn(200, {0, 57, 199}), "ZQXJ NEVER", 128,
     TrueOn(200, {0, 57, 199})},
    {"close together", LinesWithTextOn(40, {3, 4, 6, 39}), "zqxj never", 128,
     TrueOn(40, {3, 4, 6, 39})},
    {"a line longer than the buffers, inside the cut",
     "x\r\n" + std::string(100, '.') + "NEVER" + std::string(300, '.') + "\r\nx\r\n", "never", 128,
     {false, true, false}},
    {"a line longer than the buffers, past the cut",
     "x\r\n" + std::string(200, '.') + "NEVER" + std::string(300, '.') + "\r\nNEVER\r\n", "never",
     128, {false, false, true}},
    {"text longer than the lines", "ab\r\ncd\r\n", "abcdef", 128, {false, false}},
    {"empty file", "", "x", 128, {}},
};

class LineSearchTable : public ::testing::TestWithParam<LinesCase> {
 protected:
  test::TempDir temp_;
};

struct Seen {
  std::vector<std::string> lines;
  std::vector<bool> holds;
};

Seen SearchAll(TextReader& reader, const LinesCase& c) {
  const TextSearch search(c.part, LetterCase::Ignored);
  LineSearch lines(reader, search, c.maxLength);
  Seen seen;
  std::string_view line;
  bool holds = false;
  while (lines.ReadLine(line, holds)) {
    seen.lines.emplace_back(line);
    seen.holds.push_back(holds);
  }
  EXPECT_FALSE(lines.ReadLine(line, holds)) << "the end stays the end";
  return seen;
}

// Where a find falls and where the buffer ends must not change what a line
// is said to hold, nor the lines: they are those the reader gives alone.
TEST_P(LineSearchTable, TellsTheLinesThatHoldTheText) {
  const LinesCase& c = GetParam();
  test::WriteFile("NEWS.LIB", c.bytes);
  std::vector<std::string> expectedLines;
  {
    FdTextReader reader{std::string_view(c.bytes)};
    std::string line;
    while (reader.ReadLine(line, c.maxLength)) expectedLines.push_back(line);
  }
  ASSERT_EQ(expectedLines.size(), c.holds.size()) << c.what;
  for (std::size_t bufferSize : {1u, 2u, 3u, 5u, 7u, 16u, 64u, 100u, 64u * 1024u}) {
    const int fd = ::open("NEWS.LIB", O_RDONLY);
    ASSERT_GE(fd, 0);
    FdTextReader reader(fd, bufferSize);
    const Seen seen = SearchAll(reader, c);
    EXPECT_EQ(seen.lines, expectedLines) << c.what << ", buffer of " << bufferSize;
    EXPECT_EQ(seen.holds, c.holds) << c.what << ", buffer of " << bufferSize;
  }
  FdTextReader inMemory{std::string_view(c.bytes)};
  const Seen seen = SearchAll(inMemory, c);
  EXPECT_EQ(seen.lines, expectedLines) << c.what << ", in memory";
  EXPECT_EQ(seen.holds, c.holds) << c.what << ", in memory";
}

INSTANTIATE_TEST_SUITE_P(Finds, LineSearchTable, ::testing::ValuesIn(linesCases));

// Short files of a few bytes that make up line ends, Ctrl-Z and the search
// text in either case, through buffers of many sizes: each line is said to
// hold the text exactly where a search of that line alone finds it.
TEST(LineSearch, AgreesWithASearchOfEachLine) {
  test::TempDir temp;
  const TextSearch search("NeVeR", LetterCase::Ignored);
  Dice random{12345};
  for (int file = 0; file < 200; ++file) {
    const std::string bytes = NewsBytes(random, "nNeEvVrR \r\n\n\x1a", 120, 3);
    const std::size_t maxLength = 4 + random(12);
    test::WriteFile("NEWS.LIB", bytes);
    const std::vector<bool> expected = ReadAlone(bytes, maxLength, search).holds;
    for (std::size_t bufferSize : {1u, 4u, 9u, 17u, 64u * 1024u}) {
      const int fd = ::open("NEWS.LIB", O_RDONLY);
      ASSERT_GE(fd, 0);
      FdTextReader reader(fd, bufferSize);
      LineSearch lines(reader, search, maxLength);
      std::vector<bool> holds;
      std::string_view line;
      bool holdsText = false;
      while (lines.ReadLine(line, holdsText)) holds.push_back(holdsText);
      ASSERT_EQ(holds, expected) << "bytes \"" << bytes << "\", lines of " << maxLength
                                 << ", buffer of " << bufferSize;
    }
  }
}

// Lines taken in runs of plain lines, of any length, between lines read one
// by one: together they are the lines the reader gives, each run's lines
// end with CR LF, come out as they stand and hold no find.
TEST(LineSearch, PlainRunsAreTheLinesAsRead) {
  test::TempDir temp;
  const TextSearch search("NeVeR", LetterCase::Ignored);
  Dice random{777};
  for (int file = 0; file < 300; ++file) {
    const std::string bytes = NewsBytes(random, "nNeEvVrR \r\r\n\r\n\n\x1a", 160, 5);
    const std::size_t maxLength = 2 + random(10);
    test::WriteFile("NEWS.LIB", bytes);
    const Alone alone = ReadAlone(bytes, maxLength, search);
    const std::vector<std::string>& expected = alone.lines;
    const std::vector<bool>& expectedHolds = alone.holds;
    for (std::size_t bufferSize : {1u, 5u, 16u, 64u * 1024u}) {
      const int fd = ::open("NEWS.LIB", O_RDONLY);
      ASSERT_GE(fd, 0);
      FdTextReader reader(fd, bufferSize);
      LineSearch lines(reader, search, maxLength);
      std::vector<std::string> seen;
      std::vector<bool> holds;
      const std::string where = "bytes \"" + bytes + "\", lines of " + std::to_string(maxLength) +
                                ", buffer of " + std::to_string(bufferSize);
      for (;;) {
        std::size_t count = 0;
        const std::string_view run = lines.TakePlainLines(1 + random(4), count);
        std::size_t inRun = 0;
        for (std::size_t start = 0; start < run.size(); ++inRun) {
          const std::size_t lf = run.find('\n', start);
          ASSERT_NE(lf, std::string_view::npos) << where;
          ASSERT_EQ(run[lf - 1], '\r') << where;
          seen.emplace_back(run.substr(start, lf - 1 - start));
          holds.push_back(false);
          start = lf + 1;
        }
        ASSERT_EQ(inRun, count) << where;
        if (count > 0) continue;
        std::string_view line;
        bool holdsText = false;
        if (!lines.ReadLine(line, holdsText)) break;
        seen.emplace_back(line);
        holds.push_back(holdsText);
      }
      ASSERT_EQ(seen, expected) << where;
      ASSERT_EQ(holds, expectedHolds) << where;
    }
  }
}

}  // namespace
}  // namespace talvo
