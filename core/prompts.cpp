#include "core/prompts.h"

#include "core/text.h"

namespace talvo {

namespace {

constexpr std::size_t WaitLineLength = 128;

bool IsWhollyNumber(std::string_view text) {
  std::size_t i = text.find_first_not_of(' ');
  if (i == std::string_view::npos) return false;
  if (text[i] == '+' || text[i] == '-') ++i;
  if (i == text.size()) return false;
  return text.find_first_not_of("0123456789", i) == std::string_view::npos;
}

}  // namespace

void Ask(Console& console, std::string_view question, int colourAfter) {
  console.SetForeground(QuestionColour);
  console.Write(question);
  if (colourAfter != QuestionColour) console.SetForeground(colourAfter);
}

int ReadAnswerKey(Console& console) {
  const int key = console.ReadKey();
  if (key == 0) {
    console.ReadKey();
    return 0;
  }
  return static_cast<unsigned char>(UpperChar(static_cast<char>(key)));
}

int ReadKeyFrom(Console& console, std::string_view keys) {
  for (;;) {
    const int key = ReadAnswerKey(console);
    if (key != 0 && keys.find(static_cast<char>(key)) != std::string_view::npos) return key;
  }
}

bool ReadYesNo(Console& console, bool defaultYes) {
  const int key = ReadAnswerKey(console);
  return defaultYes ? key != 'N' : key == 'Y';
}

std::string ReadAnswerLine(Console& console, std::size_t maxLength) {
  std::string answer = console.ReadLine(maxLength);
  console.WriteLine();
  return answer;
}

void WaitForEnter(Console& console) { ReadAnswerLine(console, WaitLineLength); }

int NumberOfAnswer(std::string_view answer) {
  if (!IsWhollyNumber(answer)) return 0;
  const int value = ParseNumber(answer);
  if (value == 0 && answer.find_first_of("123456789") != std::string_view::npos)
    return Contains(answer, "-") ? -32768 : 32767;
  return value;
}

int ReadAnswerNumber(Console& console, std::size_t maxLength, int emptyValue) {
  const std::string answer = ReadAnswerLine(console, maxLength);
  return answer.empty() ? emptyValue : NumberOfAnswer(answer);
}

}  // namespace talvo
