#include "platform/key_decoder.h"

#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/cp437.h"

namespace talvo {
namespace {

constexpr char kEsc = 0x1B;
constexpr int kCtrlC = 3;

// Extended codes beyond the plain keys of console.h.
constexpr int kShiftTab = 15, kCtrlPageUp = 132, kCtrlPageDown = 118;
constexpr int kShiftF1 = 84, kCtrlF1 = 94, kAltF1 = 104;

// Modifier bits of an xterm sequence ("1;5C" is Ctrl-Right): the parameter
// minus one holds shift 1, alt 2, ctrl 4.
struct Modifiers {
  bool shift = false, alt = false, ctrl = false;
};

Modifiers ModifiersOf(int parameter) {
  const int bits = parameter > 1 ? parameter - 1 : 0;
  return Modifiers{(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0};
}

// The scan code of a cursor key with modifiers; 0 for an unknown one.
int CursorKey(int plain, const Modifiers& m) {
  if (!m.ctrl) return plain;
  switch (plain) {
    case key::Left: return key::CtrlLeft;
    case key::Right: return key::CtrlRight;
    case key::Home: return key::CtrlHome;
    case key::End: return key::CtrlEnd;
    case key::PageUp: return kCtrlPageUp;
    case key::PageDown: return kCtrlPageDown;
    default: return plain;
  }
}

int FunctionKey(int number, const Modifiers& m) {
  if (number < 1 || number > 10) return 0;
  if (m.ctrl) return kCtrlF1 + number - 1;
  if (m.alt) return kAltF1 + number - 1;
  if (m.shift) return kShiftF1 + number - 1;
  return key::F1 + number - 1;
}

// Key of a final letter (CSI or SS3 form), 0 when it names none.
int LetterKey(char final, const Modifiers& m) {
  switch (final) {
    case 'A': return CursorKey(key::Up, m);
    case 'B': return CursorKey(key::Down, m);
    case 'C': return CursorKey(key::Right, m);
    case 'D': return CursorKey(key::Left, m);
    case 'H': return CursorKey(key::Home, m);
    case 'F': return CursorKey(key::End, m);
    case 'P': return FunctionKey(1, m);
    case 'Q': return FunctionKey(2, m);
    case 'R': return FunctionKey(3, m);
    case 'S': return FunctionKey(4, m);
    case 'Z': return kShiftTab;
    // rxvt: Shift-arrows as CSI a-d, Ctrl-arrows as SS3 a-d
    case 'a': return key::Up;
    case 'b': return key::Down;
    case 'c': return CursorKey(key::Right, m);
    case 'd': return CursorKey(key::Left, m);
    default: return 0;
  }
}

// Key of "ESC [ n ~" (and rxvt's "n ^" for Ctrl, "n $" for Shift).
int NumberedKey(int number, const Modifiers& m) {
  switch (number) {
    case 1: case 7: return CursorKey(key::Home, m);
    case 4: case 8: return CursorKey(key::End, m);
    case 2: return key::Insert;
    case 3: return key::Delete;
    case 5: return CursorKey(key::PageUp, m);
    case 6: return CursorKey(key::PageDown, m);
    case 11: case 12: case 13: case 14: case 15: return FunctionKey(number - 10, m);
    case 17: case 18: case 19: case 20: case 21: return FunctionKey(number - 11, m);
    default: return 0;
  }
}

std::vector<int> Parameters(std::string_view text) {
  std::vector<int> values;
  int value = 0;
  bool any = false;
  for (const char c : text) {
    if (c >= '0' && c <= '9') {
      value = value * 10 + (c - '0');
      if (value > 10000) value = 10000;
      any = true;
    } else if (c == ';') {
      values.push_back(any ? value : 1);
      value = 0;
      any = false;
    } else {
      return {};  // private forms ("?", "<") name no key
    }
  }
  values.push_back(any ? value : 1);
  return values;
}

}  // namespace

int AltLetterScanCode(char letter) {
  // The scan codes of the letter keys, in the order of the keyboard rows.
  static constexpr std::string_view rows[] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
  static constexpr int firstCode[] = {16, 30, 44};
  const char upper = (letter >= 'a' && letter <= 'z') ? static_cast<char>(letter - 32) : letter;
  for (int r = 0; r < 3; ++r) {
    const std::size_t at = rows[r].find(upper);
    if (upper != 0 && at != std::string_view::npos) return firstCode[r] + static_cast<int>(at);
  }
  return 0;
}

int KeyDecoder::TakeKey() {
  const int code = keys_.front();
  keys_.pop_front();
  return code;
}

void KeyDecoder::Extended(int scanCode) {
  keys_.push_back(0);
  keys_.push_back(scanCode);
}

void KeyDecoder::Decode(bool idle) {
  while (!pending_.empty() && !breakTyped_) {
    const unsigned char b = static_cast<unsigned char>(pending_[0]);
    std::size_t taken = 1;
    if (source_ == Source::Stream) {
      if (b == '\n') {
        if (!afterCarriageReturn_) keys_.push_back(key::Enter);
      } else {
        keys_.push_back(b);
      }
      afterCarriageReturn_ = (b == '\r');
    } else if (b == kEsc) {
      taken = DecodeEscape(idle);
    } else if (b == kCtrlC) {
      breakTyped_ = true;
    } else if (b == 127 || b == 8) {
      keys_.push_back(key::Backspace);
    } else if (b >= 0x80) {
      taken = DecodeUtf8(idle);
    } else {
      keys_.push_back(b);
    }
    if (taken == 0) return;  // wait for the rest
    pending_.erase(0, taken);
  }
}

std::size_t KeyDecoder::DecodeEscape(bool idle) {
  if (pending_.size() < 2) {
    if (!idle) return 0;
    keys_.push_back(key::Escape);
    return 1;
  }
  const char next = pending_[1];
  if (next == '[' || next == 'O') {
    const std::size_t taken = DecodeControlSequence(idle);
    if (taken != 0 || !idle) return taken;
    if (next == 'O' && pending_.size() == 2) {  // Esc O typed as Alt-O
      Extended(AltLetterScanCode('O'));
      return 2;
    }
    keys_.push_back(key::Escape);  // a broken sequence: Esc, then its bytes
    return 1;
  }
  if (const int alt = AltLetterScanCode(next); alt != 0) {
    Extended(alt);
    return 2;
  }
  keys_.push_back(key::Escape);
  return 1;
}

// "ESC [" or "ESC O", parameter bytes, one final byte; the Linux console's
// F1 to F5 are "ESC [ [ A" to "ESC [ [ E".
std::size_t KeyDecoder::DecodeControlSequence(bool idle) {
  const bool ss3 = pending_[1] == 'O';
  if (!ss3 && pending_.size() >= 3 && pending_[2] == '[') {
    if (pending_.size() < 4) return 0;
    const char f = pending_[3];
    if (f >= 'A' && f <= 'E') Extended(FunctionKey(f - 'A' + 1, Modifiers{}));
    return 4;
  }
  std::size_t i = 2;
  while (i < pending_.size() && pending_[i] >= 0x20 && pending_[i] <= 0x3F) ++i;
  if (i >= pending_.size()) return 0;
  const char final = pending_[i];
  if (final < 0x40 || final > 0x7E) {  // not a sequence: Esc, then its bytes
    keys_.push_back(key::Escape);
    return 1;
  }
  const std::vector<int> params = Parameters(std::string_view(pending_).substr(2, i - 2));
  const Modifiers mods = ModifiersOf(params.size() >= 2 ? params[1] : 1);
  int code = 0;
  if (!params.empty()) {
    if (final == '~' || final == '^' || final == '$') {
      Modifiers numbered = mods;
      if (final == '^') numbered.ctrl = true;
      if (final == '$') numbered.shift = true;
      code = NumberedKey(params[0], numbered);
    } else if (ss3 && final == 'M') {
      keys_.push_back(key::Enter);  // Enter of the keypad
      return i + 1;
    } else {
      Modifiers lettered = mods;
      // Older xterms and some emulators send the modifier alone: "ESC [ 5 D",
      // "ESC O 5 C".
      if (params.size() == 1 && params[0] > 1) lettered = ModifiersOf(params[0]);
      if (ss3 && final >= 'a' && final <= 'd') lettered.ctrl = true;
      code = LetterKey(final, lettered);
    }
  }
  if (code != 0) Extended(code);
  // A sequence of no key known here is dropped whole.
  return i + 1;
}

std::size_t KeyDecoder::DecodeUtf8(bool idle) {
  const unsigned char lead = static_cast<unsigned char>(pending_[0]);
  std::size_t length = 0;
  char32_t c = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    c = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    c = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    c = lead & 0x07;
  } else {
    return 1;  // not UTF-8: dropped
  }
  for (std::size_t i = 1; i < length; ++i) {
    if (i >= pending_.size()) return idle ? i : 0;
    const unsigned char b = static_cast<unsigned char>(pending_[i]);
    if ((b & 0xC0) != 0x80) return i;  // broken: drop what came so far
    c = (c << 6) | (b & 0x3F);
  }
  if (const int byte = HighByteForGlyph(c); byte >= 0) keys_.push_back(byte);
  return length;
}

}  // namespace talvo
