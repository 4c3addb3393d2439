#include "library/prompts.h"

#include "core/text.h"

namespace talvo::library {

void AskInYellow(Console& console, std::string_view question) {
  console.SetForeground(colour::Yellow);
  console.Write(question);
  console.SetForeground(colour::LightGrey);
}

int ReadAnswerKey(Console& console) {
  const int key = console.ReadKey();
  if (key == 0) {
    console.ReadKey();
    return 0;
  }
  return static_cast<unsigned char>(UpperChar(static_cast<char>(key)));
}

int AskInRed(Console& console, std::string_view question) {
  console.DiscardWaitingKeys();
  console.SetForeground(colour::LightRed);
  console.Write(question);
  console.SetForeground(colour::LightGrey);
  const int answer = ReadAnswerKey(console);
  console.Write("\r");
  console.ClearToEndOfLine();
  return answer;
}

std::string ReadAnswerLine(Console& console, std::size_t maxLength) {
  std::string answer = console.ReadLine(maxLength);
  console.WriteLine();
  return answer;
}

void WaitForEnter(Console& console) { ReadAnswerLine(console, 128); }

}  // namespace talvo::library
