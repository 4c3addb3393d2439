#include "core/line_copy.h"

#include <string>

namespace talvo {

bool LinePieces::Next() {
  Skip();
  return source_.ReadLinePart(head_, LinePieceLength, lineEnded_);
}

void LinePieces::Skip() {
  while (!lineEnded_ && source_.ReadLinePart(piece_, LinePieceLength, lineEnded_)) {
  }
  lineEnded_ = true;
}

bool LinePieces::WriteLine(FileWriter& out) {
  out.Write(head_);
  while (!lineEnded_ && source_.ReadLinePart(piece_, LinePieceLength, lineEnded_))
    out.Write(piece_);
  lineEnded_ = true;
  return out.Write("\r\n");
}

bool CopyLines(TextReader& source, FileWriter* out, const LineFilter& filter) {
  LinePieces lines(source);
  while (lines.Next()) {
    if ((filter && !filter(lines.head())) || !out) continue;
    if (!lines.WriteLine(*out)) return false;
  }
  return !out || !out->Failed();
}

}  // namespace talvo
