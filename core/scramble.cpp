#include "core/scramble.h"

namespace talvo {

namespace {
constexpr unsigned char FirstPlain = ' ';
constexpr unsigned char LastPlain = 'z';
constexpr unsigned char FirstRaised = FirstPlain + ScrambleOffset;
static_assert(LastPlain + ScrambleOffset <= 255, "raised characters must stay below 256");
}  // namespace

std::string ScrambleLine(std::string_view plain) {
  std::string out(plain);
  for (char& c : out) {
    const auto u = static_cast<unsigned char>(c);
    if (u >= FirstPlain && u <= LastPlain) c = static_cast<char>(u + ScrambleOffset);
  }
  return out;
}

std::string UnscrambleLine(std::string_view scrambled) {
  std::string out(scrambled);
  for (char& c : out) {
    const auto u = static_cast<unsigned char>(c);
    if (u >= FirstRaised) c = static_cast<char>(u - ScrambleOffset);
  }
  return out;
}

}  // namespace talvo
