// A telnet client's byte stream through the filter: the caller's bytes and
// the answers must not depend on how the stream was cut into pieces, the
// caller's bytes are never more than what came, and every answer is a
// whole three-byte negotiation.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/telnet_filter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using talvo::TelnetFilter;
  if (size == 0) return 0;
  // The first byte chooses where the stream is cut: every (first % 7 + 1)
  // bytes, so pieces of 1 to 7 bytes.
  const std::size_t step = data[0] % 7 + 1;
  const std::string_view stream(reinterpret_cast<const char*>(data) + 1, size - 1);

  TelnetFilter whole;
  std::string wholeData, wholeReplies;
  whole.Take(stream, wholeData, wholeReplies);

  TelnetFilter cut;
  std::string cutData, cutReplies;
  for (std::size_t at = 0; at < stream.size(); at += step)
    cut.Take(stream.substr(at, step), cutData, cutReplies);

  if (wholeData != cutData || wholeReplies != cutReplies) std::abort();
  if (wholeData.size() > stream.size()) std::abort();
  if (wholeReplies.size() % 3 != 0) std::abort();
  for (std::size_t i = 0; i < wholeReplies.size(); i += 3) {
    const auto verb = static_cast<unsigned char>(wholeReplies[i + 1]);
    if (static_cast<unsigned char>(wholeReplies[i]) != 255 || verb < 251) std::abort();
  }
  return 0;
}
