#include "editor/editor_screen.h"

#include <string>

namespace talvo::editor {
namespace {

constexpr int StatusColumn = 72;
constexpr int ModeRow = 19;
constexpr int LineRow = 20;
constexpr int HelpRow = 22;
constexpr std::string_view HelpLines[] = {
    " ALT Q....quit/save     ALT S.....toggle scroll      CTL K...structure entire ",
    " CTL F....search        CTL A.....search again       CTL R...format from here ",
    " CTL L....blank line    CTL Y.....delete line        CTL U...unformat message ",
    " CTL O....DOS shell     CTL P.....append text        CTL I...enter [LIB] flag ",
};

constexpr int TextColour = colour::Cyan;
constexpr int CursorLineColour = colour::Yellow;
constexpr int HeaderColour = colour::Red;
constexpr int QuoteColour = colour::LightGreen;
constexpr int ModeOnColour = colour::LightGreen;
constexpr int ModeOffColour = colour::Red;
constexpr int LineNumberColour = colour::Yellow;

}  // namespace

int LineColour(const EditBuffer& buffer, const EditorState& state, int line) {
  if (buffer.At(line, 1) == '>') return QuoteColour;
  if (state.IsHeaderLine(line)) return HeaderColour;
  if (line == state.CursorLine && state.HighlightCursorLine) return CursorLineColour;
  return TextColour;
}

char ShownByte(unsigned char byte) {
  if (byte == HardBlank) return ' ';
  if (byte < Blank) return '?';
  return static_cast<char>(byte);
}

void EditorScreen::Build() {
  console_.SetColour(colour::LightGrey, colour::Black);
  console_.ClearScreen();
  console_.SetColour(colour::Blue, colour::LightGrey);
  int row = HelpRow;
  for (const std::string_view help : HelpLines) {
    console_.GotoXY(1, row++);
    console_.Write(help);
  }
  console_.SetColour(TextColour, colour::Black);
  console_.GotoXY(1, 1);
  ForgetWindow();
  for (ShownRow& shown : rows_) {
    shown.known = true;  // cleared: blank rows are what they show
    shown.text.clear();
    shown.colour = -1;
  }
  shownStatus_.clear();
  promptWritten_ = false;
  keepPrompt_ = false;
  blockShown_ = false;
}

void EditorScreen::ForgetWindow() {
  for (ShownRow& shown : rows_) shown.known = false;
  shownStatus_.clear();
}

void EditorScreen::DrawWindow(const EditBuffer& buffer, const EditorState& state, bool everything) {
  std::string text;
  for (int row = 1; row <= WindowRows; ++row) {
    const int line = state.WindowTop + row;
    text.clear();
    int lineColour = TextColour;
    if (line <= BufferLines) {
      const int end = buffer.EndColumn(line);
      for (int c = 1; c < end; ++c) text.push_back(ShownByte(buffer.At(line, c)));
      lineColour = LineColour(buffer, state, line);
    }
    ShownRow& shown = rows_[static_cast<std::size_t>(row - 1)];
    // A blank row shows the same in any colour.
    const bool same = shown.known && shown.text == text && (text.empty() || shown.colour == lineColour);
    if (same && !everything) continue;
    HideCursor();
    console_.GotoXY(1, row);
    console_.SetColour(lineColour, colour::Black);
    console_.Write(text);
    console_.ClearToEndOfLine();
    shown.known = true;
    shown.text = text;
    shown.colour = lineColour;
    if (row == ModeRow || row == LineRow) shownStatus_.clear();
  }
}

void EditorScreen::DrawStatus(const EditorState& state) {
  const std::string lineWord = "Line " + std::to_string(state.CursorLine);
  std::string status = lineWord;
  status += state.InsertMode ? 'I' : 'i';
  status += state.ScrollMode ? 'S' : 's';
  if (status == shownStatus_) return;
  shownStatus_ = status;
  console_.GotoXY(StatusColumn, ModeRow);
  console_.SetColour(state.InsertMode ? ModeOnColour : ModeOffColour, colour::Black);
  console_.Write("INS ");
  console_.SetForeground(state.ScrollMode ? ModeOnColour : ModeOffColour);
  console_.Write("SCR");
  console_.GotoXY(StatusColumn, LineRow);
  console_.SetForeground(LineNumberColour);
  console_.Write(lineWord);
  console_.ClearToEndOfLine();
}

void EditorScreen::PlaceCursor(const EditorState& state) {
  console_.SetColour(TextColour, colour::Black);
  console_.GotoXY(state.CursorColumn, state.CursorLine - state.WindowTop);
  if (cursorHidden_ || !blockShown_) console_.SetCursorShape(CursorShape::Block);
  cursorHidden_ = false;
  blockShown_ = true;
}

void EditorScreen::HideCursor() {
  if (cursorHidden_) return;
  console_.SetCursorShape(CursorShape::Hidden);
  cursorHidden_ = true;
}

void EditorScreen::Prompt(std::string_view text, int colour) {
  console_.GotoXY(1, PromptRow);
  if (promptWritten_) console_.ClearToEndOfLine();
  console_.SetForeground(colour);
  console_.Write(text);
  promptWritten_ = true;
}

void EditorScreen::ClearPromptRow() {
  if (keepPrompt_) {
    keepPrompt_ = false;
    return;
  }
  if (!promptWritten_) return;
  console_.GotoXY(1, PromptRow);
  console_.SetColour(TextColour, colour::Black);
  console_.ClearToEndOfLine();
  promptWritten_ = false;
}

}  // namespace talvo::editor
