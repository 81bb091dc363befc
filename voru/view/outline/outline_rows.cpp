/*
 * Turns a list of outline entries and the outline state into rows, expander signs and row texts,
 * without drawing. A row carries its block index, which ties it back to the entries and to the set
 * of collapsed headings, because hidden rows leave gaps in the result. The outline keys change the
 * state that the next call to visible_outline_rows reads; the editor is const here and serves to
 * find the caret.
 */
#include "voru/view/outline/outline_rows.hpp"

#include "docx/xml/utf8.hpp"

#include <algorithm>
#include <optional>

namespace voru {

namespace {

constexpr std::size_t kFirstLineChars = 90;

bool is_heading(std::uint8_t level) { return level < kBodyTextLevel; }

}  // namespace

// With levels 0, 9, 1, 0 and block 0 collapsed, the 9 and the 1 are deeper than 0 and are skipped;
// the last 0 ends the hiding, so blocks 0 and 3 remain. Entries that are no paragraph are passed
// over first and so do not end the hiding.
std::vector<OutlineRow> visible_outline_rows(const std::vector<OutlineEntry>& entries, const OutlineState& state) {
    std::vector<OutlineRow> rows;
    std::optional<std::uint8_t> hiding_under;  // the level of the collapsed heading above
    for (std::size_t block = 0; block < entries.size(); ++block) {
        const OutlineEntry& entry = entries[block];
        if (!entry.is_paragraph) continue;
        if (hiding_under) {
            if (entry.level > *hiding_under) continue;
            hiding_under.reset();
        }
        // The filter counts levels from 1 and entries count from 0, hence the strict comparison:
        // filter 2 lets levels 0 and 1 through.
        if (!state.level || entry.level < *state.level) rows.push_back({block, entry.level});
        if (is_heading(entry.level) && state.collapsed.contains(block)) hiding_under = entry.level;
    }
    return rows;
}

bool has_subordinate_text(const std::vector<OutlineEntry>& entries, std::size_t block) {
    // The bound on the next block also keeps entries[block] within range.
    if (block + 1 >= entries.size() || !is_heading(entries[block].level)) return false;
    const OutlineEntry& next = entries[block + 1];
    return next.is_paragraph && next.level > entries[block].level;
}

std::string_view outline_expander(const std::vector<OutlineEntry>& entries, const OutlineRow& row) {
    if (!is_heading(row.level)) return "◦";
    return has_subordinate_text(entries, row.block) ? "⊕" : "⊖";
}

std::string outline_row_text(std::string_view paragraph_text, std::uint8_t level, bool first_line_only) {
    if (is_heading(level) || !first_line_only) return std::string(paragraph_text);
    // Without a line break find gives npos, and substr then keeps the whole text.
    const std::string_view line = paragraph_text.substr(0, paragraph_text.find('\n'));
    // The limit counts characters, so the cut is turned into a byte offset and cannot split a
    // UTF-8 sequence.
    return std::string(line.substr(0, docx::byte_offset_of_char(line, kFirstLineChars)));
}

float outline_heading_size(std::uint8_t level) { return 16.0F - static_cast<float>(std::min<std::uint8_t>(level, 6)); }

void collapse_at_caret(const Editor& editor, OutlineState& outline, bool collapse) {
    if (!editor.selection()) return;
    const Place& caret = editor.selection()->focus;
    const std::size_t block = caret.cell ? caret.cell->table : caret.pos.block;
    if (collapse)
        outline.collapsed.insert(block);
    else
        outline.collapsed.erase(block);
}

void apply_outline_key(const Editor& editor, OutlineState& outline, OutlineKey key, unsigned level) {
    switch (key) {
        case OutlineKey::Collapse:
            collapse_at_caret(editor, outline, true);
            return;
        case OutlineKey::Expand:
            collapse_at_caret(editor, outline, false);
            return;
        case OutlineKey::ShowLevel:
            // A level outside 1 to 9 is pulled to the nearer end, so the default 0 acts as 1.
            outline.level = std::clamp(level, 1U, 9U);
            return;
        case OutlineKey::ShowAll:
            outline.level.reset();
            outline.collapsed.clear();
            return;
        case OutlineKey::FirstLineOnly:
            outline.first_line_only = !outline.first_line_only;
            return;
    }
}

}  // namespace voru
