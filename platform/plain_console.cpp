#include "platform/plain_console.h"

namespace talvo {

void PlainConsole::Write(std::string_view text) {
  Output().append(text);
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

}  // namespace talvo
