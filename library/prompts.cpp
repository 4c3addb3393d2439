#include "library/prompts.h"

#include "core/prompts.h"

namespace talvo::library {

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

}  // namespace talvo::library
