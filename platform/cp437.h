#pragma once
// Code page 437 and Unicode: the screen shows each byte as its glyph, so the
// terminal console turns bytes into UTF-8, and the keyboard's UTF-8 characters
// back into bytes.

#include <string>
#include <string_view>

namespace talvo {

// The Unicode character of a byte's glyph (01h is the smiling face, C4h the
// horizontal line); 00h shows as a blank.
char32_t Cp437Glyph(unsigned char byte);

// The UTF-8 form of one byte's glyph, appended to out.
void AppendGlyphUtf8(std::string& out, unsigned char byte);

// The UTF-8 form of every byte's glyph, control bytes included.
std::string Cp437ToUtf8(std::string_view text);

// The byte of 80h to FFh whose glyph is the character, or -1 when it has none.
// (Characters below 80h are sent as themselves by the keyboard.)
int HighByteForGlyph(char32_t character);

void AppendUtf8(std::string& out, char32_t character);

}  // namespace talvo
