// Ctrl-O: a DOS shell, after which the editor comes back as it was.

#include <string>

#include "editor/editor.h"

namespace talvo::editor {

void Editor::DosShell() {
  const std::string directory = host_.fs.CurrentDirectory();
  console_.SetColour(colour::LightGrey, colour::Black);
  console_.ClearScreen();
  console_.SetCursorShape(CursorShape::Underline);
  console_.WriteLine("Type EXIT to return to TALVO editor...");
  console_.Flush();
  host_.commands.RunShell();
  host_.fs.ChangeDirectory(directory);
  screen_.Build();
  state_.RedrawRequested = true;
}

}  // namespace talvo::editor
