#include "editor/formatting.h"

#include <algorithm>
#include <array>
#include <string>

#include "editor/typing.h"

namespace talvo::editor {
namespace {

constexpr int LastWrappedLine = BufferLines - 2;  // lines 99 and 100 are never wrapped
constexpr int ProbeTries = 200;
constexpr int ProbeColumns = 50;        // 0 to 49
constexpr int StructureMinimumRoom = 10;
constexpr int LongestWord = 69;

bool IsFull(const EditBuffer& buffer, int line) { return buffer.At(line, CarryColumn) > Blank; }

bool HasBlankBeforeCarry(const EditBuffer& buffer, int line) {
  for (int c = 1; c <= CarryColumn; ++c)
    if (buffer.At(line, c) == Blank) return true;
  return false;
}

// Column 0 stands for the last cell of the line above.
bool ProbeFindsBreak(const EditBuffer& buffer, int line, WrapProbe& probe) {
  for (int i = 0; i < ProbeTries; ++i) {
    const int column = probe.NextColumn();
    const unsigned char byte =
        column == 0 ? (line > 1 ? buffer.At(line - 1, LineCells) : EmptyCell) : buffer.At(line, column);
    if (byte <= Blank) return true;
  }
  return false;
}

bool StartsWith(const EditBuffer& buffer, int line, std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i)
    if (buffer.At(line, static_cast<int>(i) + 1) != static_cast<unsigned char>(text[i])) return false;
  return true;
}

bool OnlyBlanks(const EditBuffer& buffer, int line) {
  for (int c = 1; c < buffer.EndColumn(line); ++c)
    if (buffer.At(line, c) != Blank) return false;
  return true;
}

bool HoldsTableOrLabel(const EditBuffer& buffer, int line) {
  for (int c = 1; c <= LineCells; ++c) {
    const unsigned char byte = buffer.At(line, c);
    if (byte == ':' || byte == '|') return true;
  }
  return false;
}

}  // namespace

int WrapProbe::NextColumn() {
  // A 32-bit linear congruential generator; its high bits pick the column.
  state_ = state_ * 1664525u + 1013904223u;
  return static_cast<int>((state_ >> 16) % ProbeColumns);
}

int FormatStartLine(const EditorState& state, FormatTrigger trigger) {
  int start = 1;
  switch (trigger) {
    case FormatTrigger::Pause: start = 1; break;
    case FormatTrigger::Deletion:
    case FormatTrigger::CtrlR: start = state.CursorLine; break;
    case FormatTrigger::AfterStructure: start = state.FirstEditableLine + 1; break;
  }
  if (!state.MessageFile && trigger != FormatTrigger::CtrlR) start = 1;
  if (state.MessageFile && start < state.FirstEditableLine) start = state.FirstEditableLine;
  return std::clamp(start, 1, BufferLines);
}

void FormatLines(EditBuffer& buffer, EditorState& state, int startLine, WrapProbe& probe) {
  const int cursorLine = state.CursorLine;
  int cursorColumn = state.CursorColumn;

  for (int line = startLine; line <= LastWrappedLine;) {
    const unsigned char first = buffer.At(line, 1);
    if (first == '>' || first > 126 || !IsFull(buffer, line)) {
      ++line;
      continue;
    }
    if (!HasBlankBeforeCarry(buffer, line)) {
      line += 2;  // one long word: neither it nor the line after it is wrapped
      continue;
    }
    if (!ProbeFindsBreak(buffer, line, probe)) {
      ++line;
      continue;
    }
    if (line <= cursorLine && cursorColumn > 1) cursorColumn = std::min(cursorColumn + 1, CarryColumn);
    // One byte leaves the line's end for the next line, a blank comes in
    // front; the same line is looked at again.
    if (!InsertCell(buffer, line, 1, Blank)) state.InsertMode = false;
  }

  for (int line = startLine; line <= BufferLines; ++line) {
    if (state.MessageFile && StartsWith(buffer, line, "--*")) break;
    while (buffer.At(line, 1) == Blank) {
      if (line == cursorLine) cursorColumn = std::max(1, cursorColumn - 1);
      DeleteCell(buffer, line, 1);
    }
  }
  state.CursorLine = cursorLine;
  state.CursorColumn = cursorColumn;
}

void StructureLines(EditBuffer& buffer, EditorState& state,
                    const std::function<void(int line)>& progress) {
  const int start = state.FirstEditableLine == 0 ? 1 : state.FirstEditableLine + 1;
  // Lines that are never joined; the marks move with their lines.
  std::array<bool, BufferLines + 2> kept{};

  for (int line = start; line <= BufferLines; ++line) {
    const int end = buffer.EndColumn(line);
    for (int c = 1; c < end && !kept[line]; ++c) {
      const unsigned char byte = buffer.At(line, c);
      kept[line] = byte == ':' || byte == '|' || byte == '>';
    }
    if (!kept[line] && end >= 2 && end <= LineCells - 1 && buffer.At(line, end - 1) != Blank)
      buffer.At(line, end) = Blank;
  }

  for (int line = start; line <= BufferLines;) {
    if (progress) progress(line);
    bool skipTwo = false;
    // A line of blanks separates paragraphs as an empty line does: nothing
    // is pulled up into it.
    while (!kept[line] && !OnlyBlanks(buffer, line) && line < BufferLines) {
      const int next = line + 1;
      const int end = buffer.EndColumn(line);
      const int room = end > LineCells ? 0 : LineCells - end;
      if (HoldsTableOrLabel(buffer, next)) {
        skipTwo = true;
        break;
      }
      if (room < StructureMinimumRoom || kept[next]) break;
      int word = 0;
      while (word < LongestWord && buffer.At(next, word + 1) != EmptyCell) {
        ++word;
        if (buffer.At(next, word) == Blank) break;
      }
      if (word >= room || word < 2) break;
      for (int c = 1; c <= word; ++c) buffer.At(line, end + c - 1) = buffer.At(next, c);
      for (int c = end + word; c <= LineCells; ++c) buffer.At(line, c) = EmptyCell;
      for (int c = 1; c <= LineCells; ++c)
        buffer.At(next, c) = c + word <= LineCells ? buffer.At(next, c + word) : EmptyCell;
      if (buffer.IsEmpty(next)) {
        buffer.RemoveLine(next);
        std::move(kept.begin() + next + 1, kept.begin() + BufferLines + 1, kept.begin() + next);
        kept[BufferLines] = false;
      }
    }
    line += skipTwo ? 3 : 1;
  }

  state.CursorLine = state.FirstEditableLine + 1;
  state.CursorColumn = 1;
  state.WindowTop = 0;
}

void UnformatLines(EditBuffer& buffer, const EditorState& state) {
  const int start = state.MessageFile ? std::max(1, state.FirstEditableLine) : 1;
  for (int line = start; line <= BufferLines; ++line) {
    const std::string text = buffer.Text(line);
    std::string closed;
    closed.reserve(text.size());
    for (const char c : text)
      if (!(c == ' ' && !closed.empty() && closed.back() == ' ')) closed.push_back(c);
    if (closed.size() != text.size()) buffer.SetText(line, closed);
  }
}

}  // namespace talvo::editor
