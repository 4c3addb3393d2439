#include "platform/plain_console.h"

#include <cstdint>
#include <cstring>

namespace talvo {

namespace {

// True when some byte is below 14, where the bytes that move the cursor
// otherwise than a glyph (BEL, BS, LF, CR) lie; eight bytes at a time.
bool MayHoldControlBytes(std::string_view text) {
  constexpr std::uint64_t Ones = 0x0101010101010101ULL;
  std::size_t i = 0;
  for (; i + 8 <= text.size(); i += 8) {
    std::uint64_t word;
    std::memcpy(&word, text.data() + i, 8);
    if ((word - 14 * Ones) & ~word & (0x80 * Ones)) return true;
  }
  for (; i < text.size(); ++i)
    if (static_cast<unsigned char>(text[i]) < 14) return true;
  return false;
}

}  // namespace

void PlainConsole::Write(std::string_view text) {
  Output().append(text);
  // The line end of WriteLine, also written on its own: no need to look at each byte.
  if (text == "\r\n") {
    cursor_.CarriageReturn();
    cursor_.LineFeed();
    FlushWhenLarge();
    return;
  }
  if (!MayHoldControlBytes(text)) {
    cursor_.AdvanceAfterGlyphs(text.size());
    FlushWhenLarge();
    return;
  }
  // Only the cursor is kept here: runs of glyphs move it in one step.
  std::size_t glyphs = 0;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte > 13) {
      ++glyphs;
      continue;
    }
    const ByteAction action = ActionOf(byte);
    if (action == ByteAction::Glyph) {
      ++glyphs;
      continue;
    }
    if (glyphs > 0) cursor_.AdvanceAfterGlyphs(glyphs);
    glyphs = 0;
    switch (action) {
      case ByteAction::Bell: break;
      case ByteAction::Backspace: cursor_.Backspace(); break;
      case ByteAction::CarriageReturn: cursor_.CarriageReturn(); break;
      case ByteAction::LineFeed: cursor_.LineFeed(); break;
      case ByteAction::Glyph: break;
    }
  }
  if (glyphs > 0) cursor_.AdvanceAfterGlyphs(glyphs);
  FlushWhenLarge();
}

// A line of glyphs and its line end are taken in one step: listings write
// millions of them.
void PlainConsole::WriteLine(std::string_view text) {
  if (MayHoldControlBytes(text)) {
    Write(text);
    Write("\r\n");
    return;
  }
  std::string& output = Output();
  output.append(text);
  output.append("\r\n", 2);
  cursor_.AdvanceAfterGlyphs(text.size());
  cursor_.CarriageReturn();
  cursor_.LineFeed();
  FlushWhenLarge();
}

// The bytes go out as they stand. Nothing in them moves the cursor up, and
// each line end puts it in column 1 one row further down: after a screen's
// rows of them it is in column 1 of the bottom row, whatever the lines held.
void PlainConsole::WriteLines(std::string_view lines, std::size_t count) {
  if (count < static_cast<std::size_t>(ScreenRows)) {
    Console::WriteLines(lines, count);
    return;
  }
  Output().append(lines);
  cursor_.MoveTo(1, ScreenRows);
  FlushWhenLarge();
}

}  // namespace talvo
