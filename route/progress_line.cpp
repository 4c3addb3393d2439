#include "route/progress_line.h"

namespace talvo::route {

void ProgressLine::Show(std::string_view text) {
  console_.Write("\r");
  console_.ClearToEndOfLine();
  console_.Write(text);
  shown_ = Shown::TextBeforeCursor;
}

void ProgressLine::ShowAndReturn(std::string_view text) {
  Show(text);
  console_.Write("\r");
  shown_ = Shown::TextUnderCursor;
}

void ProgressLine::Finish(std::string_view text) {
  console_.WriteLine(text);
  shown_ = Shown::Nothing;
}

void ProgressLine::FreshLine(std::string_view text) {
  Show(text);
  Finish({});
}

void ProgressLine::Line(std::string_view text) {
  Clear();
  console_.WriteLine(text);
}

void ProgressLine::Clear() {
  if (shown_ == Shown::TextBeforeCursor) console_.Write("\r");
  if (shown_ != Shown::Nothing) console_.ClearToEndOfLine();
  shown_ = Shown::Nothing;
}

}  // namespace talvo::route
