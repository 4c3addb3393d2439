#include "platform/cp437.h"

#include <gtest/gtest.h>

#include <set>

namespace talvo {
namespace {

TEST(Cp437, EnterSymbolAndBoxDrawing) {
  EXPECT_EQ(Cp437ToUtf8("\x11\xC4\xC4\xD9"), "\u25C4\u2500\u2500\u2518");
  EXPECT_EQ(Cp437ToUtf8("\xC9\xCD\xBB\xBA\xC8\xBC"), "\u2554\u2550\u2557\u2551\u255A\u255D");
  EXPECT_EQ(Cp437ToUtf8("\xDA\xC2\xBF\xB3\xC3\xC5\xB4\xC0\xC1\xD9"),
            "\u250C\u252C\u2510\u2502\u251C\u253C\u2524\u2514\u2534\u2518");
  EXPECT_EQ(Cp437ToUtf8("\xB0\xB1\xB2\xDB\xDC\xDF"), "\u2591\u2592\u2593\u2588\u2584\u2580");
}

TEST(Cp437, LettersSymbolsAndControlGlyphs) {
  EXPECT_EQ(Cp437ToUtf8("Abc ~"), "Abc ~");
  EXPECT_EQ(Cp437ToUtf8("\x81\x82\x8E\x9C\xE1\xE3\xF8\xFD"), "\u00FC\u00E9\u00C4\u00A3\u00DF\u03C0\u00B0\u00B2");
  EXPECT_EQ(Cp437ToUtf8("\x01\x03\x0D\x0A\x1A\x1B\x7F"), "\u263A\u2665\u266A\u25D9\u2192\u2190\u2302");
  EXPECT_EQ(Cp437ToUtf8(std::string_view("\x00\xFF", 2)), " \u00A0");
}

TEST(Cp437, EveryByteHasItsOwnGlyphAndHighBytesComeBack) {
  std::set<char32_t> seen;
  for (int b = 1; b < 256; ++b) {
    const char32_t glyph = Cp437Glyph(static_cast<unsigned char>(b));
    EXPECT_GE(glyph, 0x20u) << b;
    EXPECT_TRUE(seen.insert(glyph).second) << "byte " << b << " repeats a glyph";
    if (b >= 0x80) {
      EXPECT_EQ(HighByteForGlyph(glyph), b);
    }
  }
  EXPECT_EQ(HighByteForGlyph(U'A'), -1);
  EXPECT_EQ(HighByteForGlyph(0x20AC), -1);  // the euro sign is not in the code page
}

}  // namespace
}  // namespace talvo
