#pragma once
// TALVOEDT's editor: one text of up to 100 lines, read from a file at the
// start, edited on the full screen, written back when the user saves.
//
// The main loop takes a key, acts on it and brings the screen up to date; in
// insert mode a pause without a key reformats the text. The commands live in
// files of their own (editor_*.cpp).

#include <optional>
#include <string>
#include <vector>

#include "editor/edit_buffer.h"
#include "editor/editor_screen.h"
#include "editor/editor_state.h"
#include "editor/formatting.h"
#include "editor/loading.h"
#include "platform/host.h"

namespace talvo::editor {

// How long typing in insert mode must rest before the text is reformatted.
constexpr int ReformatPauseMs = 1500;

class Editor {
 public:
  // args: the file to edit (none: the text is saved as TEMP.TXT) and a
  // message file to quote.
  Editor(Host& host, const std::vector<std::string>& args);

  // Runs until the user saves or quits; the exit code.
  int Run();

  const EditBuffer& buffer() const { return buffer_; }
  const EditorState& state() const { return state_; }

 private:
  enum class Ending { Restart, Saved, Quit };

  // editor.cpp
  void StartAfresh();
  Ending Edit();
  std::optional<Ending> PlainKey(int key);
  std::optional<Ending> ExtendedKey(int scanCode);
  void AfterKey();
  void EndScreen();

  // editor_loading.cpp
  // False when the file to edit cannot be opened.
  bool LoadAtStart();
  LoadReport LoadFile(std::string_view name, const LoadSwitches& switches, int& position);
  void AppendTextFile();  // Ctrl-P
  void ShowOverflow();
  void ShowLongLines(const LoadReport& report);

  // editor_paragraphs.cpp
  void Format(FormatTrigger trigger);
  void FormatAfterPause();
  void Structure();
  void Unformat();

  // editor_search.cpp
  void Search(bool again);

  // editor_shell.cpp
  void DosShell();

  // editor_save.cpp
  std::optional<Ending> SaveDialog();

  Host& host_;
  Console& console_;
  std::string fileName_;
  std::string quoteName_;
  EditBuffer buffer_;
  EditorState state_;
  EditorScreen screen_;
  WrapProbe probe_;
  // The file as loaded would not survive a save unchanged: keep a copy.
  bool keepBackup_ = false;
  // The bytes of the file as it was loaded, to tell at the save whether
  // another program has changed it since.
  std::string loadedBytes_;
};

}  // namespace talvo::editor
