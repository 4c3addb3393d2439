// R)etrieve: the current message or the whole library file into the message
// library.

#include "core/prompts.h"
#include "library/browser.h"
#include "library/retrieval.h"

namespace talvo::library {

LibraryBrowser::Step LibraryBrowser::Retrieve() {
  console_.Write("\r");
  console_.ClearToEndOfLine();
  console_.DiscardWaitingKeys();
  Ask(console_,
              "Retrieve: C)urrent Message, E)ntire Library [any other key to cancel] : ");
  const int answer = ReadAnswerKey(console_);
  if (answer == 'C') {
    console_.Write("\r");
    console_.ClearToEndOfLine();
    RetrieveHeldMessage(host_, heldLines_);
    return Step::ShowNext;
  }
  if (answer == 'E') {
    console_.Write("\r");
    console_.ClearToEndOfLine();
    RetrieveLibrary(host_, currentLibrary_);
    return NowAtStart();
  }
  return Step::OpenAtStart;
}

}  // namespace talvo::library
