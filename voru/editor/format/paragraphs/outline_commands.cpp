/*
 * Derives outline levels from paragraph properties and style chains, and uses them to change
 * levels, move blocks and list headings. An own w:outlineLvl wins over the style, which is why
 * setting a level through a heading style also strips the paragraph's own one. Entries from
 * outline_levels line up with body block indices, so promoting and moving can index them by block.
 * Reading covers paragraphs kept as elements too, while setting a level skips them.
 */
#include "voru/editor/format/paragraphs/outline_commands.hpp"

#include "docx/body/block_text.hpp"
#include "docx/format/paragraph_format.hpp"
#include "docx/xml/lexer.hpp"
#include "docx/xml/numbers.hpp"
#include "docx/xml/utf8.hpp"
#include "voru/editor/core/protection.hpp"

#include <algorithm>
#include <ranges>
#include <utility>

namespace voru {

namespace {

// The style id and w:pPr of a block that counts as a paragraph: an editable one, or
// one kept as a w:p element.
struct ParagraphProperties {
    // Both views point into the block's own text, so they must not be used after that block is
    // changed or freed.
    std::optional<std::string_view> style;
    std::string_view ppr;
};

std::optional<ParagraphProperties> paragraph_properties(const docx::Block& block) {
    if (const docx::Paragraph* paragraph = block.paragraph())
        return ParagraphProperties{paragraph->style ? std::optional<std::string_view>(*paragraph->style) : std::nullopt,
                                   paragraph->ppr};
    const docx::ElementBlock* element = block.element();
    if (!element || element->name != "w:p") return std::nullopt;
    return ParagraphProperties{element->style ? std::optional<std::string_view>(*element->style) : std::nullopt,
                               element->ppr};
}

// The w:val of a w:outlineLvl in a w:pPr when it reads as a number 0 to 255.
std::optional<std::uint8_t> own_outline_level(std::string_view ppr) {
    const auto tag = docx::find_child_start_tag(ppr, "w:outlineLvl");
    const auto value = tag ? docx::attribute_value(*tag, "w:val") : std::nullopt;
    const auto number = value ? docx::read_uint32(*value) : std::nullopt;
    if (!number || *number > 255) return std::nullopt;
    return static_cast<std::uint8_t>(*number);
}

// Folds 9 and everything above it into none: 8 stays 8, while 9 and 200 both mean body text.
std::optional<std::uint8_t> heading_level(std::uint8_t value) {
    if (value >= kBodyTextLevel) return std::nullopt;
    return value;
}

// The w:pPr without its w:outlineLvl, for a paragraph whose style now carries the level.
std::string without_outline_level(std::string_view ppr) {
    std::string text = docx::remove_child_element(ppr, "w:outlineLvl");
    // An emptied w:pPr becomes no text at all, so the paragraph is not left with a bare element.
    if (text == "<w:pPr/>" || text == "<w:pPr></w:pPr>") return {};
    return text;
}

bool ends_section(const docx::Block& block) {
    if (const docx::Paragraph* paragraph = block.paragraph())
        return paragraph->ppr.find("<w:sectPr") != std::string::npos;
    return block.element()->sectpr.has_value();
}

// Moves blocks [middle, last) before blocks [first, middle), their span index entries
// with them.
void rotate_blocks(docx::Body& body, std::size_t first, std::size_t middle, std::size_t last) {
    // Rotates by three reversals, without a second list. With first 2, middle 3 and last 5, blocks
    // A B C become A C B after the two inner reversals and B C A after the outer one. Each swap is
    // repeated in span_index, otherwise a block would be paired with another block's source span.
    const auto reverse = [&](std::size_t low, std::size_t high) {
        for (; low + 1 < high; ++low, --high) {
            std::swap(body.blocks[low], body.blocks[high - 1]);
            body.span_index.swap(low, high - 1);
        }
    };
    reverse(first, middle);
    reverse(middle, last);
    reverse(first, last);
}

}  // namespace

std::optional<std::uint8_t> paragraph_outline_level(const docx::Styles& styles,
                                                    std::optional<std::string_view> style_id, std::string_view ppr) {
    // An own level of 9 ends the search with body text, so a paragraph can opt out of the level
    // its heading style gives.
    if (const auto own = own_outline_level(ppr)) return heading_level(*own);
    if (!style_id) return std::nullopt;
    // The style's own level first, then its bases' from the nearest.
    for (const std::size_t index : styles.based_on_chain(*style_id, "paragraph") | std::views::reverse)
        if (const auto level = own_outline_level(styles.styles[index].ppr)) return heading_level(*level);
    return std::nullopt;
}

std::vector<OutlineEntry> outline_levels(const Editor& editor) {
    std::vector<OutlineEntry> entries;
    const auto& blocks = editor.document().body.blocks;
    entries.reserve(blocks.size());
    for (const docx::BlockPtr& block : blocks) {
        const auto properties = paragraph_properties(*block);
        if (!properties) {
            // Other blocks still get an entry, which keeps entry i in step with block i.
            entries.push_back({false, kBodyTextLevel});
            continue;
        }
        const auto level = paragraph_outline_level(editor.document().styles, properties->style, properties->ppr);
        entries.push_back({true, level.value_or(kBodyTextLevel)});
    }
    return entries;
}

std::vector<std::size_t> selected_block_indices(const Editor& editor) {
    if (!editor.selection()) return {};
    const Selection& selection = *editor.selection();
    if (selection.focus.cell) return {selection.focus.cell->table};
    // The focus may come before the anchor when the selection was made backwards, hence the
    // ordering. The indices are not checked against the body here; callers do that.
    const auto [low, high] = std::minmax(selection.anchor.pos.block, selection.focus.pos.block);
    std::vector<std::size_t> indices;
    for (std::size_t i = low; i <= high; ++i) indices.push_back(i);
    return indices;
}

void set_outline_level(Editor& editor, std::uint8_t level) {
    const std::vector<std::size_t> indices = selected_block_indices(editor);
    if (indices.empty() || !may_edit(editor, EditKind::Untracked)) return;
    std::optional<std::string> heading_style;
    // Levels count from 0 and style ids from 1, so level 0 looks for "Heading1" and level 8 for
    // "Heading9". If the style is missing, heading_style stays empty and the level is written
    // directly.
    if (level < kBodyTextLevel) {
        std::string id = "Heading" + std::to_string(level + 1);
        if (editor.document().styles.find(id)) heading_style = std::move(id);
    }
    std::optional<EditTransaction> edit = editor.begin_transaction(EditKind::Untracked);
    if (!edit) return;
    auto& blocks = edit->body().blocks;
    const docx::Styles& styles = editor.document().styles;
    for (std::size_t index : indices) {
        // Tables and paragraphs kept as elements inside the selection are passed over, and the
        // rest still change.
        if (index >= blocks.size() || !blocks[index]->paragraph()) continue;
        if (level == kBodyTextLevel) {
            docx::set_paragraph_style(blocks, index, std::nullopt);
            // Clears its own level; writes 9 only where the default style would give one.
            docx::set_outline_level(blocks, index, std::nullopt, styles);
        } else if (heading_style) {
            // The style supplies the level from here on. An own w:outlineLvl left in the paragraph
            // would override it, so it is taken out afterwards.
            docx::set_paragraph_style(blocks, index, *heading_style);
            // Read after the style is set, because writing back a w:pPr taken earlier would undo
            // what the style change did to it.
            const docx::SharedText ppr = blocks[index]->paragraph()->ppr;
            if (docx::find_child_start_tag(ppr, "w:outlineLvl"))
                docx::replace_paragraph_properties(blocks, index, without_outline_level(ppr));
        } else {
            // A level above 9 also ends up here and is capped: 12 is written as 8.
            docx::set_outline_level(blocks, index, std::min<std::uint8_t>(level, 8), styles);
        }
    }
    edit->commit(kKeepCaretFormatAndCells);
}

// Works out one new level from the first selected block and gives it to the whole selection:
// demoting paragraphs at levels 1 and 3 puts both at 2. Nothing happens when that first block is
// no paragraph.
void promote_or_demote(Editor& editor, bool promote) {
    const std::vector<OutlineEntry> entries = outline_levels(editor);
    const std::vector<std::size_t> indices = selected_block_indices(editor);
    if (indices.empty() || indices.front() >= entries.size() || !entries[indices.front()].is_paragraph) return;
    const std::uint8_t current = entries[indices.front()].level;
    std::uint8_t next = current;
    if (current == 0) {
        next = promote ? 0 : 1;
    } else if (current >= kBodyTextLevel) {
        if (!promote) return;
        // Body text joins the level of the heading above it.
        next = 0;
        // Walks upwards from the block just above and takes the nearest heading's level; with no
        // heading above, next stays 0.
        for (std::size_t i = indices.front(); i-- > 0;) {
            if (entries[i].is_paragraph && entries[i].level < kBodyTextLevel) {
                next = entries[i].level;
                break;
            }
        }
    } else {
        // current is 1 to 8 here, so the result stays within 0 to 9; demoting level 8 gives 9,
        // which is body text.
        next = static_cast<std::uint8_t>(promote ? current - 1 : current + 1);
    }
    set_outline_level(editor, next);
}

bool move_paragraph(Editor& editor, bool up, bool whole_sections) {
    if (!editor.selection() || editor.selection()->focus.cell) return false;
    const std::size_t b = editor.selection()->focus.pos.block;
    const std::size_t offset = editor.selection()->focus.pos.at;
    auto& blocks = editor.document().body.blocks;
    if (b >= blocks.size() || (up && b == 0)) return false;
    const std::vector<OutlineEntry> entries = outline_levels(editor);
    // Without whole_sections every block counts as body text. As no level exceeds 9, the section
    // loops below then stop at once and blocks move one at a time.
    const auto level_of = [&](std::size_t i) {
        return whole_sections && entries[i].is_paragraph ? entries[i].level : kBodyTextLevel;
    };
    // The end of the blocks that go with block `first` when they are taken at `level`.
    const auto section_end = [&](std::size_t first, std::uint8_t level) {
        // Takes in following blocks while they are deeper than `level`: for levels 1, 9, 2, 1 the
        // section of block 0 ends at 3.
        std::size_t end = first + 1;
        while (end < blocks.size() && level_of(end) > level) ++end;
        return end;
    };
    const std::uint8_t level = level_of(b);
    const std::size_t end = section_end(b, level);
    // The moving blocks [b, end) trade places with their neighbours [first, last).
    std::size_t first = 0;
    std::size_t last = 0;
    if (up) {
        // Goes back over deeper blocks to the heading they belong to: with levels 1, 9, 1 and b =
        // 2, first becomes 0, so the heading jumps over blocks 0 and 1 together.
        first = b - 1;
        while (first > 0 && level_of(first) > level) --first;
        last = b;
    } else {
        if (end >= blocks.size()) return false;
        first = end;
        // The block at `end` is never deeper than `level`, or it would have moved along. With
        // levels 1, 0, 9, 1 and b = 0, end is 1 and last is 3, so the heading lands at index 2,
        // just before the next level 1 heading.
        last = section_end(end, std::max(level_of(end), level));
    }
    const std::size_t from = std::min(first, b);
    const std::size_t to = std::max(last, end);
    // Checks both the moving blocks and their neighbours, since a section break in either would
    // end its section at a different place after the swap. It runs before the transaction, so a
    // refusal changes nothing.
    for (std::size_t i = from; i < to; ++i)
        if (ends_section(*blocks[i])) return false;
    std::optional<EditTransaction> edit = editor.begin_transaction(EditKind::Untracked);
    if (!edit) return false;
    // Blocks keep their source spans, so an untouched one is written as it was read.
    rotate_blocks(edit->body(), from, up ? b : end, to);
    // Moving down shifts the block by the length of its neighbour: b = 2 past blocks 3 and 4 gives
    // 4. The offset inside the block is unchanged.
    const Place caret{std::nullopt, {up ? first : b + (last - first), offset}};
    edit->commit(Selection{caret, caret});
    return true;
}

// Continues after the block where the last call stopped, so a list can be filled in portions; once
// the end is reached, further calls return none. The body and styles are held by reference and
// must outlive this object.
std::optional<HeadingRow> OutlineHeadings::next() {
    const auto& blocks = body_.blocks;
    while (next_block_ < blocks.size()) {
        const std::size_t index = next_block_++;
        const auto properties = paragraph_properties(*blocks[index]);
        if (!properties) continue;
        const auto level = paragraph_outline_level(styles_, properties->style, properties->ppr);
        if (!level) continue;
        const std::string text = docx::shown_text(*blocks[index]);
        const std::string_view trimmed = docx::trim_white_space(text);
        // The row gets its own copy of the text, because `trimmed` points into a local string.
        if (!trimmed.empty()) return HeadingRow{index, *level, std::string(trimmed)};
    }
    return std::nullopt;
}

void go_to_heading(Editor& editor, std::size_t block) {
    const docx::Body& body = editor.document().body;
    if (block < body.blocks.size() && is_kept_paragraph(*body.blocks[block])) {
        // A heading kept as written takes the caret itself, as a found match there takes
        // the selection; edits refuse it there.
        const Place start{std::nullopt, {block, 0}};
        editor.jump_exactly_to(Selection{start, start});
    } else {
        // A table or an index past the end cannot take the caret itself, so it goes to the nearest
        // paragraph, if the body has one.
        const auto place = nearest_body_paragraph_place(body, block, true);
        if (!place) return;
        editor.jump_to({*place, *place});
    }
}

}  // namespace voru
