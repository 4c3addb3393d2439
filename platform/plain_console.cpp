#include "platform/plain_console.h"

namespace talvo {

void PlainConsole::Write(std::string_view text) {
  Output().append(text);
  for (const char c : text) {
    switch (ActionOf(static_cast<unsigned char>(c))) {
      case ByteAction::Bell: break;
      case ByteAction::Backspace: cursor_.Backspace(); break;
      case ByteAction::CarriageReturn: cursor_.CarriageReturn(); break;
      case ByteAction::LineFeed: cursor_.LineFeed(); break;
      case ByteAction::Glyph: {
        bool scrolled = false;
        cursor_.AdvanceAfterGlyph(&scrolled);
        break;
      }
    }
  }
  FlushWhenLarge();
}

}  // namespace talvo
