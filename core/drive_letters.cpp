#include "core/drive_letters.h"

#include <algorithm>

#include "core/text.h"

namespace talvo {

char DriveLetterOf(std::string_view dosPath) {
  if (dosPath.size() < 2 || dosPath[1] != ':') return 0;
  const char letter = UpperChar(dosPath[0]);
  return letter >= 'A' && letter <= 'Z' ? letter : 0;
}

std::vector<char> DriveLettersOf(std::initializer_list<std::string_view> dosPaths) {
  std::vector<char> letters;
  for (const std::string_view path : dosPaths) {
    const char letter = DriveLetterOf(path);
    if (letter && std::find(letters.begin(), letters.end(), letter) == letters.end())
      letters.push_back(letter);
  }
  return letters;
}

std::string DriveVariable(char letter) { return std::string("TALVO_DRIVE_") + letter; }

}  // namespace talvo
