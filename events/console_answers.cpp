#include "events/console_answers.h"

#include "core/text.h"

namespace talvo::events {

void WritePrompt(Console& console, std::string_view prompt) {
  console.SetForeground(PromptColour);
  console.Write(prompt);
}

int ReadSingleKey(Console& console) {
  const int key = console.ReadKey();
  if (key == 0) {
    console.ReadKey();
    return 0;
  }
  return static_cast<unsigned char>(UpperChar(static_cast<char>(key)));
}

std::string ReadAnswer(Console& console, std::size_t maxLength) {
  console.SetForeground(InputColour);
  std::string answer = console.ReadLine(maxLength);
  console.WriteLine();
  return answer;
}

}  // namespace talvo::events
