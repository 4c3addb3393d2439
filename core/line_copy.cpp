#include "core/line_copy.h"

#include <string>

namespace talvo {

bool CopyLines(TextReader& source, FileWriter* out, const LineFilter& filter) {
  std::string piece;
  bool lineEnded = true;
  bool keep = true;
  bool first = true;
  while (source.ReadLinePart(piece, LinePieceLength, lineEnded)) {
    if (first) keep = !filter || filter(piece);
    if (keep && out) {
      out->Write(piece);
      if (lineEnded) out->Write("\r\n");
      if (out->Failed()) return false;
    }
    first = lineEnded;
  }
  return !out || !out->Failed();
}

}  // namespace talvo
