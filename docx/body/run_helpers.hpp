#pragma once
// Small helpers over runs shared by the editing operations.

#include "docx/body/run.hpp"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace docx {

// An independent copy of a run; its revision wrapper stays shared, since the copy
// belongs to the same tracked change.
Run clone_run(const Run& run);
std::vector<Run> clone_runs(const std::vector<Run>& runs);

// The number of characters in the run's text (an object run counts its display text).
std::size_t run_char_len(const Run& run);
// The same for a list of runs: the length of a paragraph's text.
std::size_t runs_char_len(const std::vector<Run>& runs);
// Where run `index` starts: the length of the runs before it.
std::size_t run_start(const std::vector<Run>& runs, std::size_t index);

// Whether the run is raw XML whose text is shown by a structure kept whole (a field's
// result, a hyperlink, a content control): deleting any of that text deletes the
// structure, instruction or target included.
bool shows_structure_text(const Run& run);

// The XML of one plain w:r holding `text` with the given w:rPr text. Tabs, breaks and
// characters XML cannot hold are written as the paragraph writer writes them.
std::string text_run_xml(std::string_view text, std::string_view rpr);

}  // namespace docx
