#include "core/text_search_lines.h"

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

bool LineSearch::HoldsText(std::string_view line) {
  nextFind_ = FindFrom(search_, ahead_, taken_);
  return search_.In(line);
}

}  // namespace talvo
