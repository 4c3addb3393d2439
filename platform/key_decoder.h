#pragma once
// Turns the bytes that arrive from the keyboard into the key codes of
// Console::ReadKey: one byte per key, an extended key as 0 and its scan code.
//
// From a terminal, keys such as the arrows arrive as escape sequences, and a
// lone Esc is the same byte as the start of one: the reader decodes with
// idle = false while more bytes may follow, and with idle = true once none has
// come for a short while, which makes a waiting Esc a key of its own.
// From a file or a pipe the bytes are the keys, and a line feed, alone or after
// a carriage return, is one Enter.

#include <deque>
#include <string>
#include <string_view>

namespace talvo {

// Scan code of Alt with a letter (either case), or 0 for another byte.
int AltLetterScanCode(char letter);

class KeyDecoder {
 public:
  enum class Source { Terminal, Stream };
  explicit KeyDecoder(Source source) : source_(source) {}

  void Feed(std::string_view bytes) { pending_.append(bytes); }
  void Decode(bool idle);

  bool HasKey() const { return !keys_.empty(); }
  int TakeKey();
  // Bytes are held that may be the start of a sequence.
  bool HoldsPartial() const { return !pending_.empty(); }
  // Ctrl-C was typed on the terminal: the program is to end (the break key).
  bool BreakTyped() const { return breakTyped_; }

 private:
  // Each returns the number of bytes taken from the front of pending_, or 0
  // when the bytes there are not complete yet.
  std::size_t DecodeEscape(bool idle);
  std::size_t DecodeControlSequence(bool idle);
  std::size_t DecodeUtf8(bool idle);
  void Extended(int scanCode);

  Source source_;
  std::string pending_;
  std::deque<int> keys_;
  bool afterCarriageReturn_ = false;
  bool breakTyped_ = false;
};

}  // namespace talvo
