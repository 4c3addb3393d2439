#include "editor/answers.h"

namespace talvo::editor {

int ReadAnswerKey(Console& console) {
  const int key = console.ReadKey();
  if (key == 0) {
    console.ReadKey();
    return 0;
  }
  return key >= 'a' && key <= 'z' ? key - 'a' + 'A' : key;
}

}  // namespace talvo::editor
