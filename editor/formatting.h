#pragma once
// The paragraph operations on the text: format wraps lines that reach column
// 68 so that a word split at the line end moves whole to the next line, and
// strips leading blanks; structure joins short lines word by word into the
// line above; unformat closes up runs of blanks. None touches a header line.

#include <cstdint>
#include <functional>

#include "editor/edit_buffer.h"
#include "editor/editor_state.h"

namespace talvo::editor {

// The wrap's probe of a line: columns drawn from 0 to 49. A fixed seed makes
// every run the same.
class WrapProbe {
 public:
  explicit WrapProbe(std::uint32_t seed = 19910305) : state_(seed) {}
  int NextColumn();

 private:
  std::uint32_t state_;
};

enum class FormatTrigger { Pause, Deletion, CtrlR, AfterStructure };

// Where format starts for a trigger with the cursor on cursorLine.
int FormatStartLine(const EditorState& state, FormatTrigger trigger);

// The wrap pass and the strip pass from startLine; the cursor keeps its place
// in the text (its column follows the blanks that come and go before it).
void FormatLines(EditBuffer& buffer, EditorState& state, int startLine, WrapProbe& probe);

// Joins short lines after the header lines; reports each line it works on.
// The cursor goes to the first line after the header lines, column 1, the
// window to the top.
void StructureLines(EditBuffer& buffer, EditorState& state,
                    const std::function<void(int line)>& progress = {});

// Every run of two or more blanks on the lines after the header lines
// becomes one blank.
void UnformatLines(EditBuffer& buffer, const EditorState& state);

}  // namespace talvo::editor
