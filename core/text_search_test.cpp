#include "core/text_search.h"

#include <gtest/gtest.h>

#include "core/text.h"

namespace talvo {
namespace {

struct SearchCase {
  const char* what;
  std::string part;
  std::string text;
  LetterCase letterCase;
  std::size_t found;
};

const SearchCase searchCases[] = {
    {"at the start", "ABC", "ABCxyz", LetterCase::Exact, 0},
    {"at the very end", "ABC", "xyzABC", LetterCase::Exact, 3},
    {"the whole text", "ABC", "ABC", LetterCase::Exact, 0},
    {"text shorter than the part", "ABCD", "ABC", LetterCase::Exact, std::string::npos},
    {"empty text", "A", "", LetterCase::Exact, std::string::npos},
    {"empty part", "", "ABC", LetterCase::Exact, 0},
    {"empty part, empty text", "", "", LetterCase::Exact, 0},
    {"first of several", "AB", "xABxAB", LetterCase::Exact, 1},
    {"overlapping start", "AAB", "AAAAB", LetterCase::Exact, 2},
    {"last byte repeated in the part", "ABAB", "ABABAB", LetterCase::Exact, 0},
    {"near miss only", "ABC", "ABxABxBC", LetterCase::Exact, std::string::npos},
    {"case kept", "Time", "the time", LetterCase::Exact, std::string::npos},
    {"one byte", "x", "abcx", LetterCase::Exact, 3},
    {"case ignored, text lower", "NEVER", "i will never", LetterCase::Ignored, 7},
    {"case ignored, part lower", "never", "NEVER MIND", LetterCase::Ignored, 0},
    {"case ignored, mixed", "zQxJ", "..ZqXj", LetterCase::Ignored, 2},
    {"case ignored, last byte folded", "ab", "xAB", LetterCase::Ignored, 1},
    {"code page 437 letters are not folded", "\x84", "\x8e", LetterCase::Ignored,
     std::string::npos},
    {"code page 437 bytes match themselves", "\x84x", "a\x84X", LetterCase::Ignored, 1},
    {"only a to z fold: @ and ` stay apart", "@", "`", LetterCase::Ignored, std::string::npos},
    {"[ and { stay apart", "[", "{", LetterCase::Ignored, std::string::npos},
    {"anchor byte first", ".fls", "1234.FLS,", LetterCase::Ignored, 4},
    {"anchor byte last", "ab;", "xAb,AB;", LetterCase::Ignored, 4},
    {"anchor byte repeated, first too early", "a.b", ".xa.B", LetterCase::Ignored, 2},
    {"anchor byte at the end, part cut off", ".FLS", "1.FL", LetterCase::Ignored,
     std::string::npos},
    {"anchor byte near misses only", "1.FLS", "1.FLO 2.FL 1,FLS", LetterCase::Ignored,
     std::string::npos},
    {"rarest letter, upper case in the text", "never", "xx NEVER", LetterCase::Ignored, 3},
    {"rarest letter, lower case in the text", "NEVER", "xx never", LetterCase::Ignored, 3},
    {"rarest letter in both cases before the match", "zqxj never",
     "Zz zZ zqxj nevez ZQXJ NEVER", LetterCase::Ignored, 17},
    {"rarest letter first in the part, text at its end", "Zeal", "a zeaZEAL",
     LetterCase::Ignored, 5},
    {"rarest letter last in the part, cut off", "eaz", "xEA", LetterCase::Ignored,
     std::string::npos},
    {"rarest letter repeated in the part", "zaz", "zazaZAZ", LetterCase::Ignored, 0},
    {"blanks only", "  ", "a b  c", LetterCase::Ignored, 3},
    {"NUL and high bytes", std::string("\0\xff", 2), std::string("a\0\xff", 3),
     LetterCase::Ignored, 1},
};

class TextSearchTable : public ::testing::TestWithParam<SearchCase> {};

TEST_P(TextSearchTable, FindsWhatFindGives) {
  const SearchCase& c = GetParam();
  const TextSearch search(c.part, c.letterCase);
  EXPECT_EQ(search.FindIn(c.text), c.found) << c.what;
  // The same answer as the plain search over upper-cased copies.
  const std::string text = c.letterCase == LetterCase::Ignored ? UpperCase(c.text) : c.text;
  const std::string part = c.letterCase == LetterCase::Ignored ? UpperCase(c.part) : c.part;
  EXPECT_EQ(search.FindIn(c.text), text.find(part)) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Cases, TextSearchTable, ::testing::ValuesIn(searchCases));

// Every byte value in every place of a short text, beside the plain search.
// Parts with and without a byte that has no other case.
TEST(TextSearch, AgreesWithFindForEveryByte) {
  for (LetterCase letterCase : {LetterCase::Exact, LetterCase::Ignored})
    for (const std::string part : {"aZ9", "aZq", "eVe", " a ", "   "}) {
      const TextSearch search(part, letterCase);
      for (int place = 0; place < 6; ++place)
        for (int byte = 0; byte < 256; ++byte) {
          std::string text = "xa" + part.substr(1) + "ya";
          text[static_cast<std::size_t>(place)] = static_cast<char>(byte);
          const bool ignored = letterCase == LetterCase::Ignored;
          EXPECT_EQ(search.FindIn(text),
                    (ignored ? UpperCase(text) : text).find(ignored ? UpperCase(part) : part))
              << part << ", " << byte << " at " << place;
        }
    }
}

// Longer texts of few letters, so that the part and its near misses stand
// anywhere, also across and at the ends of the 16 bytes looked at together.
TEST(TextSearch, AgreesWithFindOverLongTexts) {
  unsigned seed = 99;
  const auto random = [&seed](unsigned below) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) % below;
  };
  const std::string letters = "abAB ";
  for (int round = 0; round < 4000; ++round) {
    std::string part, text;
    const unsigned partLength = 1 + random(round % 2 ? 4 : 24);
    for (unsigned i = 0; i < partLength; ++i) part += letters[random(letters.size())];
    const unsigned textLength = random(90);
    while (text.size() < textLength)
      text += random(8) == 0 ? part.substr(0, 1 + random(partLength)) : letters.substr(random(5), 1);
    for (LetterCase letterCase : {LetterCase::Exact, LetterCase::Ignored}) {
      const bool ignored = letterCase == LetterCase::Ignored;
      ASSERT_EQ(TextSearch(part, letterCase).FindIn(text),
                (ignored ? UpperCase(text) : text).find(ignored ? UpperCase(part) : part))
          << "\"" << part << "\" in \"" << text << "\"" << (ignored ? ", case ignored" : "");
    }
  }
}

}  // namespace
}  // namespace talvo
