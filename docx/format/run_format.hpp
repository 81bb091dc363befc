#pragma once
// Run formatting: the direct w:rPr of the runs in a character range of one paragraph
// (block `block`; any other block is left alone). Offsets count characters; runs
// with raw content are never changed. Nothing is recorded as a tracked change.
// Commands compare with the effective formatting that `styles` gives, so that
// formatting a style supplies can be switched off.

#include "docx/body/body.hpp"
#include "docx/styles/run_toggle.hpp"
#include "docx/styles/styles.hpp"

#include <cstddef>
#include <expected>
#include <string>
#include <string_view>
#include <vector>

namespace docx {

// The change with its values checked and put in the form they are written in (a
// colour without its "#"), or the sentence that says what is wrong with it.
std::expected<RunFormatChange, std::string> checked_run_format_change(const RunFormatChange& change);

// Applies a change to the runs of a range; an error, with nothing changed, when the
// change holds a value that is not valid (a colour, highlight or property).
std::expected<void, std::string> apply_run_format(std::vector<BlockPtr>& blocks, std::size_t block, std::size_t start,
                                                  std::size_t end, const RunFormatChange& change, const Styles& styles);

// Whether every run of a range has a toggle on (at a caret: the run typed text would
// take its formatting from).
bool range_has_run_format(const std::vector<BlockPtr>& blocks, std::size_t block, std::size_t start, std::size_t end,
                          RunToggle toggle, const Styles& styles);

// Gives every text run of a range exactly this w:rPr text (empty: none).
void set_run_properties(std::vector<BlockPtr>& blocks, std::size_t block, std::size_t start, std::size_t end,
                        std::string_view rpr);

// Removes the direct formatting of the runs of a range and the paragraph's own
// properties, except its style, list membership, section break and tracked change.
void clear_direct_formatting(std::vector<BlockPtr>& blocks, std::size_t block, std::size_t start, std::size_t end);

}  // namespace docx
