#include "platform/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/console.h"

namespace talvo {
namespace {

std::vector<int> Keys(KeyDecoder& decoder) {
  std::vector<int> keys;
  while (decoder.HasKey()) keys.push_back(decoder.TakeKey());
  return keys;
}

// Decodes bytes that arrived together, then a pause.
std::vector<int> TerminalKeys(std::string_view bytes) {
  KeyDecoder decoder(KeyDecoder::Source::Terminal);
  decoder.Feed(bytes);
  decoder.Decode(false);
  decoder.Decode(true);
  return Keys(decoder);
}

struct SequenceCase {
  const char* name;
  std::string bytes;
  std::vector<int> keys;
};

class TerminalSequence : public ::testing::TestWithParam<SequenceCase> {};

TEST_P(TerminalSequence, DecodesToDosKeys) {
  EXPECT_EQ(TerminalKeys(GetParam().bytes), GetParam().keys) << GetParam().name;
}

const SequenceCase kSequences[] = {
    {"Up", "\x1b[A", {0, key::Up}},
    {"Down", "\x1b[B", {0, key::Down}},
    {"Right", "\x1b[C", {0, key::Right}},
    {"Left", "\x1b[D", {0, key::Left}},
    {"UpApplicationMode", "\x1bOA", {0, key::Up}},
    {"HomeCsi", "\x1b[H", {0, key::Home}},
    {"EndSs3", "\x1bOF", {0, key::End}},
    {"HomeTilde", "\x1b[1~", {0, key::Home}},
    {"EndTilde", "\x1b[4~", {0, key::End}},
    {"HomeRxvt", "\x1b[7~", {0, key::Home}},
    {"Insert", "\x1b[2~", {0, key::Insert}},
    {"Delete", "\x1b[3~", {0, key::Delete}},
    {"PageUp", "\x1b[5~", {0, key::PageUp}},
    {"PageDown", "\x1b[6~", {0, key::PageDown}},
    {"CtrlLeft", "\x1b[1;5D", {0, key::CtrlLeft}},
    {"CtrlRight", "\x1b[1;5C", {0, key::CtrlRight}},
    {"CtrlHome", "\x1b[1;5H", {0, key::CtrlHome}},
    {"CtrlEnd", "\x1b[1;5F", {0, key::CtrlEnd}},
    {"CtrlLeftRxvt", "\x1bOd", {0, key::CtrlLeft}},
    {"CtrlHomeRxvt", "\x1b[7^", {0, key::CtrlHome}},
    {"CtrlEndRxvt", "\x1b[8^", {0, key::CtrlEnd}},
    {"CtrlHomeTilde", "\x1b[1;5~", {0, key::CtrlHome}},
    {"CtrlEndTilde", "\x1b[4;5~", {0, key::CtrlEnd}},
    {"CtrlLeftOldXterm", "\x1b[5D", {0, key::CtrlLeft}},
    {"CtrlRightSs3Modifier", "\x1bO5C", {0, key::CtrlRight}},
    {"CtrlSAndCtrlQ", "\x13\x11", {19, 17}},
    {"AltQUpperCase", "\x1bQ", {0, key::AltQ}},
    {"ShiftUpIsUp", "\x1b[1;2A", {0, key::Up}},
    {"F1", "\x1bOP", {0, key::F1}},
    {"F4", "\x1bOS", {0, 62}},
    {"F1Tilde", "\x1b[11~", {0, key::F1}},
    {"F1LinuxConsole", "\x1b[[A", {0, key::F1}},
    {"F5", "\x1b[15~", {0, 63}},
    {"F6", "\x1b[17~", {0, 64}},
    {"F10", "\x1b[21~", {0, key::F10}},
    {"AltQ", "\x1bq", {0, key::AltQ}},
    {"AltR", "\x1bR", {0, key::AltR}},
    {"AltS", "\x1bs", {0, key::AltS}},
    {"AltM", "\x1bm", {0, 50}},
    {"AltOAlone", "\x1bO", {0, 24}},
    {"LoneEsc", "\x1b", {key::Escape}},
    {"EscEsc", "\x1b\x1b", {key::Escape, key::Escape}},
    {"EscThenDigit", "\x1b" "1", {key::Escape, '1'}},
    {"EscThenEnter", "\x1b\r", {key::Escape, key::Enter}},
    {"UnknownSequenceDropped", "\x1b[99~x", {'x'}},
    {"BrokenSequenceKeepsBytes", "\x1b[1\r", {key::Escape, '[', '1', key::Enter}},
    {"Enter", "\r", {key::Enter}},
    {"Delete127IsBackspace", "\x7f", {key::Backspace}},
    {"CtrlHIsBackspace", "\x08", {key::Backspace}},
    {"Tab", "\t", {key::Tab}},
    {"CtrlLetters", "\x06\x19", {6, 25}},
    {"Text", "Ab1 ", {'A', 'b', '1', ' '}},
    {"Utf8ToCp437", "\xc3\xa9\xe2\x94\x80", {0x82, 0xC4}},
    {"Utf8WithoutGlyphDropped", "\xe2\x82\xacx", {'x'}},
    {"KeysInARow", "\x1b[Aa\x1b[B", {0, key::Up, 'a', 0, key::Down}},
};

INSTANTIATE_TEST_SUITE_P(Keys, TerminalSequence, ::testing::ValuesIn(kSequences),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(KeyDecoder, EscWaitsForTheRestUntilIdle) {
  KeyDecoder decoder(KeyDecoder::Source::Terminal);
  decoder.Feed("\x1b");
  decoder.Decode(false);
  EXPECT_FALSE(decoder.HasKey());
  EXPECT_TRUE(decoder.HoldsPartial());
  decoder.Decode(true);
  EXPECT_EQ(Keys(decoder), std::vector<int>{key::Escape});
  EXPECT_FALSE(decoder.HoldsPartial());
}

TEST(KeyDecoder, SequenceSplitAcrossReads) {
  KeyDecoder decoder(KeyDecoder::Source::Terminal);
  for (const char* piece : {"\x1b", "[", "1;", "5", "D"}) {
    EXPECT_FALSE(decoder.HasKey()) << piece;
    decoder.Feed(piece);
    decoder.Decode(false);
  }
  EXPECT_EQ(Keys(decoder), (std::vector<int>{0, key::CtrlLeft}));
}

TEST(KeyDecoder, Utf8SplitAcrossReads) {
  KeyDecoder decoder(KeyDecoder::Source::Terminal);
  decoder.Feed("\xe2\x96");
  decoder.Decode(false);
  EXPECT_FALSE(decoder.HasKey());
  decoder.Feed("\x91");  // U+2591, light shade
  decoder.Decode(false);
  EXPECT_EQ(Keys(decoder), std::vector<int>{0xB0});
}

TEST(KeyDecoder, CtrlCIsTheBreakKeyOnATerminal) {
  KeyDecoder decoder(KeyDecoder::Source::Terminal);
  decoder.Feed("a\x03" "b");
  decoder.Decode(false);
  EXPECT_TRUE(decoder.BreakTyped());
  EXPECT_EQ(Keys(decoder), std::vector<int>{'a'});
}

TEST(KeyDecoder, StreamBytesAreKeysAndLineEndsAreOneEnter) {
  const struct {
    std::vector<std::string> reads;
    std::vector<int> keys;
  } cases[] = {
      {{"Y\n"}, {'Y', key::Enter}},
      {{"Y\r\n"}, {'Y', key::Enter}},
      {{"a\r", "\nb"}, {'a', key::Enter, 'b'}},
      {{"\n\n"}, {key::Enter, key::Enter}},
      {{"\r\r\n"}, {key::Enter, key::Enter}},
      {{"\x1b[A\x7f\x03"}, {27, '[', 'A', 127, 3}},
  };
  for (const auto& c : cases) {
    KeyDecoder decoder(KeyDecoder::Source::Stream);
    for (const std::string& read : c.reads) {
      decoder.Feed(read);
      decoder.Decode(false);
    }
    EXPECT_EQ(Keys(decoder), c.keys) << ::testing::PrintToString(c.reads);
    EXPECT_FALSE(decoder.BreakTyped());
    EXPECT_FALSE(decoder.HoldsPartial());
  }
}

TEST(KeyDecoder, AltLetterScanCodes) {
  const std::string letters = "QWERTYUIOPASDFGHJKLZXCVBNM";
  const int codes[] = {16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 30, 31, 32,
                       33, 34, 35, 36, 37, 38, 44, 45, 46, 47, 48, 49, 50};
  for (std::size_t i = 0; i < letters.size(); ++i) {
    EXPECT_EQ(AltLetterScanCode(letters[i]), codes[i]) << letters[i];
    EXPECT_EQ(AltLetterScanCode(static_cast<char>(letters[i] + 32)), codes[i]) << letters[i];
  }
  EXPECT_EQ(AltLetterScanCode('1'), 0);
  EXPECT_EQ(AltLetterScanCode('\0'), 0);
}

}  // namespace
}  // namespace talvo
