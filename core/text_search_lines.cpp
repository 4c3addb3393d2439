#include "core/text_search_lines.h"

#include <cstring>

namespace talvo {

namespace {

// Where part is first found in text from the place from on, or the text's
// size when nowhere.
std::size_t FindFrom(const TextSearch& search, std::string_view text, std::size_t from) {
  const std::size_t found = search.FindIn(text.substr(from));
  return found == std::string_view::npos ? text.size() : from + found;
}

}  // namespace

// A line taken from the bytes ahead is the head of its bytes there (without
// the CR of a CR LF), so a line that holds the text has a find among them:
// only a line that a find falls in needs a look of its own.
bool LineSearch::ReadLineBeyond(std::string_view& line, bool& holdsText) {
  reader_.TakeAhead(taken_);
  ahead_ = reader_.LinesAhead();
  taken_ = 0;
  if (ahead_.empty()) {
    if (!reader_.ReadLineView(line, storage_, maxLength_)) return false;
    holdsText = search_.In(line);
    return true;
  }
  nextFind_ = FindFrom(search_, ahead_, 0);
  return ReadLine(line, holdsText);
}

// Only lines that end before the next find are taken: none of them holds
// the text, and the find stays where it was.
std::string_view LineSearch::TakePlainLines(std::size_t most, std::size_t& count) {
  count = 0;
  const std::size_t first = taken_;
  const std::size_t limit = nextFind_ < ahead_.size() ? nextFind_ : ahead_.size();
  std::size_t at = taken_;
  while (count < most && at < limit) {
    const void* found = std::memchr(ahead_.data() + at, '\n', limit - at);
    if (found == nullptr) break;
    const std::size_t lf = static_cast<std::size_t>(static_cast<const char*>(found) - ahead_.data());
    if (!IsLineAsItStands(ahead_.substr(at), lf - at, maxLength_)) break;
    at = lf + 1;
    ++count;
  }
  taken_ = at;
  return ahead_.substr(first, at - first);
}

bool LineSearch::HoldsText(std::string_view line) {
  nextFind_ = FindFrom(search_, ahead_, taken_);
  return search_.In(line);
}

}  // namespace talvo
