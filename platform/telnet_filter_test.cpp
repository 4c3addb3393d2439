#include "platform/telnet_filter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace talvo {
namespace {

using std::string_literals::operator""s;

constexpr char IAC = '\xFF', WILL = '\xFB', WONT = '\xFC', DO = '\xFD', DONT = '\xFE',
               SB = '\xFA', SE = '\xF0';

struct Filtered {
  std::string data;
  std::string replies;
};

// Feeds the pieces one after another through one filter.
Filtered Feed(const std::vector<std::string>& pieces) {
  TelnetFilter filter;
  Filtered out;
  for (const auto& piece : pieces) filter.Take(piece, out.data, out.replies);
  return out;
}

TEST(TelnetFilter, GreetingOffersEchoAndSuppressGoAhead) {
  EXPECT_EQ(TelnetFilter::Greeting(), "\xFF\xFB\x01\xFF\xFB\x03"s);
}

struct FilterCase {
  const char* name;
  std::vector<std::string> pieces;
  std::string data;
  std::string replies;
};

class TelnetInput : public ::testing::TestWithParam<FilterCase> {};

TEST_P(TelnetInput, GivesTheCallersBytesAndTheAnswers) {
  const Filtered out = Feed(GetParam().pieces);
  EXPECT_EQ(out.data, GetParam().data) << GetParam().name;
  EXPECT_EQ(out.replies, GetParam().replies) << GetParam().name;
}

const FilterCase kInput[] = {
    {"PlainBytes", {"Hello\x08 x"}, "Hello\x08 x", ""},
    {"CrLfIsOneEnter", {"ab\r\ncd"}, "ab\rcd", ""},
    {"CrNulIsOneEnter", {"ab\r"s + '\0' + "cd"}, "ab\rcd", ""},
    {"CrAndLfInTwoPieces", {"ab\r", "\ncd"}, "ab\rcd", ""},
    {"LoneCrStays", {"a\rb"}, "a\rb", ""},
    {"TwoEnters", {"\r\n\r\n"}, "\r\r", ""},
    {"LoneLfStays", {"a\nb"}, "a\nb", ""},
    {"NulAloneStays", {"a"s + '\0' + "b"}, "a"s + '\0' + "b", ""},
    {"DoubledIacIsByte255", {"a"s + IAC + IAC + "b"}, "a\xFF"
                                                      "b", ""},
    {"DoubledIacSplit", {"a"s + IAC, ""s + IAC + "b"}, "a\xFF"
                                                       "b", ""},
    {"AcknowledgementsOfOurOffer", {""s + IAC + DO + '\x01' + IAC + DO + '\x03' + "x"}, "x", ""},
    {"CommandsDropped", {"a"s + IAC + '\xF1' + IAC + '\xF4' + IAC + '\xF6' + IAC + '\xF9' + "b"},
     "ab", ""},
    {"SubnegotiationDropped",
     {"a"s + IAC + SB + '\x18' + '\x00' + "xterm" + IAC + SE + "b"}, "ab", ""},
    {"SubnegotiationSplitEverywhere",
     {"a"s + IAC, ""s + SB, "\x1f", "\x00\x50", ""s + IAC, ""s + IAC, "z", ""s + IAC, ""s + SE + "b"},
     "ab", ""},
    {"CommandEndsUnfinishedSubnegotiation",
     {"a"s + IAC + SB + '\x1f' + "xx" + IAC + WILL + '\x18' + "b"}, "ab", ""s + IAC + DONT + '\x18'},
    {"ClientOffersAreRefused", {""s + IAC + WILL + '\x1f' + IAC + WILL + '\x18'},
     "", ""s + IAC + DONT + '\x1f' + IAC + DONT + '\x18'},
    {"ClientMustNotEcho", {""s + IAC + WILL + '\x01'}, "", ""s + IAC + DONT + '\x01'},
    {"ClientSuppressesGoAheadOnce", {""s + IAC + WILL + '\x03' + IAC + WILL + '\x03'},
     "", ""s + IAC + DO + '\x03'},
    {"RequestsForOtherOptionsRefused", {""s + IAC + DO + '\x18' + IAC + DO + '\x22'},
     "", ""s + IAC + WONT + '\x18' + IAC + WONT + '\x22'},
    {"DontEchoTurnsItOffOnce", {""s + IAC + DONT + '\x01' + IAC + DONT + '\x01'},
     "", ""s + IAC + WONT + '\x01'},
    {"EchoAgainAfterDont", {""s + IAC + DONT + '\x01' + IAC + DO + '\x01'},
     "", ""s + IAC + WONT + '\x01' + IAC + WILL + '\x01'},
    {"WontAndDontForOtherOptionsNeedNoAnswer", {""s + IAC + WONT + '\x18' + IAC + DONT + '\x18'},
     "", ""},
    {"OptionSplitFromVerb", {""s + IAC, ""s + DO, "\x18", "k"}, "k", ""s + IAC + WONT + '\x18'},
    {"CrThenIacThenLf", {"a\r"s + IAC + '\xF1' + "\nb"}, "a\rb", ""},
    {"CrThenDoubledIac", {"a\r"s + IAC + IAC}, "a\r\xFF", ""},
};

INSTANTIATE_TEST_SUITE_P(Cases, TelnetInput, ::testing::ValuesIn(kInput),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(TelnetFilter, NeverGivesMoreDataThanItTakes) {
  TelnetFilter filter;
  std::string data, replies;
  std::string raw;
  for (int i = 0; i < 256; ++i) raw.push_back(static_cast<char>(i));
  for (int round = 0; round < 4; ++round) {
    const std::size_t before = data.size();
    filter.Take(raw, data, replies);
    EXPECT_LE(data.size() - before, raw.size());
  }
}

TEST(TelnetFilter, OutputDoublesOnly255) {
  std::string out;
  for (int byte : {0, 13, 10, 254, 255, 65}) TelnetFilter::Escape(static_cast<unsigned char>(byte), out);
  EXPECT_EQ(out, "\x00\r\n\xFE\xFF\xFF"
                 "A"s);
}

}  // namespace
}  // namespace talvo
