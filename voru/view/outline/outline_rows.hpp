#pragma once
// What the outline view shows, apart from drawing: the rows left visible by collapsed
// headings and the level filter, what each row's expander and text show, and the
// outline keys and the folding at the caret they make.

#include "voru/editor/core/editor.hpp"
#include "voru/editor/format/paragraphs/outline_commands.hpp"
#include "voru/view/view_settings.hpp"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace voru {

struct OutlineRow {
    std::size_t block = 0;
    std::uint8_t level = kBodyTextLevel;  // 0 to 8 for headings, 9 for body text

    bool operator==(const OutlineRow&) const = default;
};

// The body's paragraphs the outline shows, in block order: those under a collapsed
// heading are hidden up to the next paragraph of its level or a higher one (the
// heading itself stays), and with the level filter on only headings above the filter
// level are shown.
std::vector<OutlineRow> visible_outline_rows(const std::vector<OutlineEntry>& entries, const OutlineState& state);

// Whether the heading at `block` has text under it: the next block is a paragraph of
// a deeper level.
bool has_subordinate_text(const std::vector<OutlineEntry>& entries, std::size_t block);

// The expander's sign: body text, a heading with text under it, a heading without.
std::string_view outline_expander(const std::vector<OutlineEntry>& entries, const OutlineRow& row);

// The text a row shows: the paragraph's text, or for body text with first line only
// on, its text up to the first line break and at most 90 characters.
std::string outline_row_text(std::string_view paragraph_text, std::uint8_t level, bool first_line_only);

// The size of a heading row's text: 16 for level 1 down to 10 for levels 7 to 9.
float outline_heading_size(std::uint8_t level);

// The keys the outline view takes with Alt and Shift held.
enum class OutlineKey : std::uint8_t { Collapse, Expand, ShowLevel, ShowAll, FirstLineOnly };

// Collapses or expands the heading at the caret: its paragraph, or its table when the
// caret is in a cell. Not an edit: the outline state only changes what the outline
// view shows.
void collapse_at_caret(const Editor& editor, OutlineState& outline, bool collapse);

// Carries out an outline key on the outline state: collapsing and expanding the caret's
// paragraph, the level filter (`level` 1 to 9 for ShowLevel), showing everything, and
// switching first line only.
void apply_outline_key(const Editor& editor, OutlineState& outline, OutlineKey key, unsigned level = 0);

}  // namespace voru
