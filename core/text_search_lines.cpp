#include "core/text_search_lines.h"

namespace talvo {

// A line in the buffer is the head of its bytes there (without the CR of a
// CR LF), so a line that holds the text has it among the bytes searched
// ahead, before the first find.
bool LineSearch::ReadLine(std::string_view& line, bool& holdsText) {
  const std::uint64_t start = reader_.Offset();
  if (start >= clearTo_) {
    const std::string_view ahead = reader_.LinesAhead();
    if (!ahead.empty()) {
      const std::size_t found = search_.FindIn(ahead);
      clearTo_ = start + (found == std::string_view::npos ? ahead.size() : found);
    }
  }
  if (!reader_.ReadLineView(line, storage_, maxLength_)) return false;
  holdsText = reader_.Offset() > clearTo_ && search_.In(line);
  return true;
}

}  // namespace talvo
