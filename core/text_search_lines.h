#pragma once
// Reading lines and telling which of them hold a text. The whole lines a
// reader holds ahead in its buffer are searched in one pass; only a line that
// a find falls in is looked at on its own. A long file with few matches then
// costs one search over its bytes rather than one search per line.

#include <string>
#include <string_view>

#include "core/text_search.h"
#include "platform/file_system.h"

namespace talvo {

class LineSearch {
 public:
  // Lines are read as texts of at most maxLength bytes; the search looks at
  // no more of a line than that.
  LineSearch(TextReader& reader, const TextSearch& search, std::size_t maxLength)
      : reader_(reader), search_(search), maxLength_(maxLength) {}

  // The next line, as the reader's ReadLineView gives it (the view holds
  // until the next read), and whether it holds the text. False at the end.
  // Most lines come from the bytes searched ahead, with no find in them:
  // that way is taken here, without a call.
  bool ReadLine(std::string_view& line, bool& holdsText) {
    if (taken_ == ahead_.size()) return ReadLineBeyond(line, holdsText);
    const std::string_view rest(ahead_.data() + taken_, ahead_.size() - taken_);
    const std::size_t lf = rest.find('\n');  // the bytes ahead end with one
    line = LineOfBytes(rest, lf, maxLength_);
    taken_ += lf + 1;
    holdsText = nextFind_ < taken_ && HoldsText(line);
    return true;
  }

  // The next lines, at most `most`, that hold no find and are read as they
  // stand (each ends with CR LF and is no longer than a line is read as), as
  // their bytes; count tells how many. Taken as read. None (count 0) when
  // the next line is not such a line or the bytes searched ahead are all
  // taken: ReadLine goes on from there.
  std::string_view TakePlainLines(std::size_t most, std::size_t& count);

 private:
  // The next line once the bytes searched ahead are all taken.
  bool ReadLineBeyond(std::string_view& line, bool& holdsText);
  // A find falls in this line: whether the line holds the text, and where
  // the next find lies.
  bool HoldsText(std::string_view line);

  TextReader& reader_;
  const TextSearch& search_;
  std::size_t maxLength_;
  std::string storage_;
  // The whole lines the reader held ahead when last asked, and how much of
  // them has been given out as lines; the reader is told once they are all
  // taken.
  std::string_view ahead_;
  std::size_t taken_ = 0;
  // Where in them the next find lies, or their size when none is left.
  std::size_t nextFind_ = 0;
};

}  // namespace talvo
