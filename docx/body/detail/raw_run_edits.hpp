#pragma once
// Edits of raw runs that keep what they hold: dividing one at a character offset
// where its text allows, and the form it takes inside a tracked deletion.

#include "docx/body/run.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace docx {

// Whether raw inline XML is one w:r element of text kept as written (no field
// character or instruction, no object showing a label): one that can be divided.
bool is_single_text_run(std::string_view xml);

// The two runs a raw run becomes when divided `offset` characters into its text, each
// read again (so a part holding only text becomes a plain run), both in the run's
// tracked change. None when the run is not one w:r element whose text comes from its
// own children, or the offset falls inside a child that cannot be divided (anything
// but a w:t or w:delText), or at either end.
std::optional<std::pair<Run, Run>> split_raw_run(const Run& run, std::size_t offset);

// Whether `offset` falls inside a raw run that shows text and cannot be divided
// there: deleting from or up to it would take characters outside the range with it.
// Objects that show a label (pictures, note references, check boxes) never count.
bool cuts_undividable_run(const std::vector<Run>& runs, std::size_t offset);

// Whether raw inline XML holds run content (a w:r anywhere), so that deleting it is
// something a tracked deletion must record; bookmarks and range marks do not.
bool has_run_content(std::string_view xml);

// Raw inline XML as it stands inside a w:del: the text of its runs in w:delText, a
// field instruction in w:delInstrText, a simple field written as the equivalent
// field of begin, instruction, separator, result and end runs (a w:fldSimple may not
// stand in a w:del). None when it holds anything but runs and simple fields, such as
// a hyperlink, a content control or an equation.
std::optional<std::string> deleted_form(std::string_view xml);

}  // namespace docx
