#include "editor/loading.h"

#include <algorithm>
#include <string>

namespace talvo::editor {
namespace {

bool EndsTheText(std::string_view line) {
  return line.find("--* ") != std::string_view::npos || line.find("[APP]") != std::string_view::npos;
}

bool WouldChangeOnSave(std::string_view line) {
  return std::any_of(line.begin(), line.end(), [](char c) {
    const unsigned char byte = static_cast<unsigned char>(c);
    return byte < Blank || byte == HardBlank;
  });
}

}  // namespace

LoadReport LoadLines(TextReader& reader, EditBuffer& buffer, EditorState& state, int& position,
                     const LoadSwitches& switches) {
  LoadReport report;
  report.opened = true;
  std::string line;
  while (reader.ReadLine(line, ReadLineLength)) {
    if (switches.quoted) line = ">" + line;
    if (switches.markersEnd && EndsTheText(line)) break;
    ++position;
    ++state.CursorLine;
    if (position > BufferLines) {
      report.overflowed = true;
      report.changesOnSave = true;
      return report;
    }
    if (line.size() > static_cast<std::size_t>(StoredLineLength)) {
      if (report.firstLongLine == 0)
        report.firstLongLine = position;
      else
        ++report.moreLongLines;
      report.changesOnSave = true;
      line.resize(StoredLineLength);
    }
    if (WouldChangeOnSave(line)) report.changesOnSave = true;
    buffer.SetText(position, line);
    // A line of code page 437 graphics or letters keeps its blanks: they
    // become hard blanks, where no paragraph operation breaks it.
    if (std::any_of(line.begin(), line.end(), [](char c) { return static_cast<unsigned char>(c) > 128; }))
      for (int c = 1; c <= StoredLineLength; ++c)
        if (buffer.At(position, c) == Blank) buffer.At(position, c) = HardBlank;
    ++report.linesStored;
    if (switches.countsHeaderLines) ++state.FirstEditableLine;
  }
  if (state.MessageFile)
    for (int l = position + 1; l <= state.FirstEditableLine - 1 && l <= BufferLines; ++l) buffer.SetText(l, " ");
  return report;
}

}  // namespace talvo::editor
