#pragma once
// TALVORTE's screen. Some progress texts stand without a line end and are
// overwritten by the next one; a full line written after such a text clears
// it first, so that the two do not run together.

#include <string_view>

#include "platform/console.h"

namespace talvo::route {

class ProgressLine {
 public:
  explicit ProgressLine(Console& console) : console_(console) {}

  // A carriage return, the cleared line, then the text without a line end.
  void Show(std::string_view text);
  // The same, followed by a carriage return: the next text overwrites it.
  void ShowAndReturn(std::string_view text);
  // Completes the text shown with more and a line end.
  void Finish(std::string_view text);
  // A carriage return, the cleared line, then a full line.
  void FreshLine(std::string_view text);
  // A full line, after clearing what is still shown.
  void Line(std::string_view text = {});
  // Clears what is still shown.
  void Clear();

 private:
  enum class Shown { Nothing, TextBeforeCursor, TextUnderCursor };

  Console& console_;
  Shown shown_ = Shown::Nothing;
};

}  // namespace talvo::route
