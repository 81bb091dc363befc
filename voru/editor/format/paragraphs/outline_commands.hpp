#pragma once
// The outline of the body: the heading level of each top-level paragraph (0 to 8,
// 9 for body text), read from the paragraph or its style chain; setting, promoting
// and demoting it; moving a paragraph past its neighbour; and the heading rows of the
// navigation list with what a click on one does.

#include "docx/body/body.hpp"
#include "docx/styles/styles.hpp"
#include "voru/editor/core/editor.hpp"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace voru {

inline constexpr std::uint8_t kBodyTextLevel = 9;

// A paragraph's heading level 0 to 8 from its own w:outlineLvl, else from its style
// and the styles it is based on; none for body text.
std::optional<std::uint8_t> paragraph_outline_level(const docx::Styles& styles,
                                                    std::optional<std::string_view> style_id, std::string_view ppr);

struct OutlineEntry {
    bool is_paragraph = false;
    std::uint8_t level = kBodyTextLevel;  // not to be read for other blocks

    bool operator==(const OutlineEntry&) const = default;
};

// One entry per top-level body block, in block order.
std::vector<OutlineEntry> outline_levels(const Editor& editor);

// The top-level blocks the selection touches: the table's alone when the focus is in
// a cell; empty without a selection.
std::vector<std::size_t> selected_block_indices(const Editor& editor);

// Gives the selected top-level paragraphs a level (9: body text), through the
// document's "Heading{level + 1}" style when it has one. Tables are left alone.
void set_outline_level(Editor& editor, std::uint8_t level);

// One level up or down for the selected paragraphs, counted from the first one.
void promote_or_demote(Editor& editor, bool promote);

// Swaps the caret's top-level block with the one before or after it; the caret moves
// with it. With `whole_sections` (the outline view) a heading moves with the blocks
// under it, past the heading before it or the one after it together with theirs.
// Paragraphs that end a section stay where they are. Whether blocks moved: block
// indices kept elsewhere (collapsed headings) then no longer hold.
bool move_paragraph(Editor& editor, bool up, bool whole_sections);

// A heading of the navigation list.
struct HeadingRow {
    std::size_t block = 0;
    std::uint8_t level = 0;
    std::string text;  // trimmed of white space

    bool operator==(const HeadingRow&) const = default;
};

// The headings among a body's top-level paragraphs, in block order; headings without
// text are passed over.
class OutlineHeadings {
public:
    OutlineHeadings(const docx::Body& body, const docx::Styles& styles) : body_(body), styles_(styles) {}
    std::optional<HeadingRow> next();

private:
    const docx::Body& body_;
    const docx::Styles& styles_;
    std::size_t next_block_ = 0;
};

// A click on a heading row: the caret jumps to the start of the heading.
void go_to_heading(Editor& editor, std::size_t block);

}  // namespace voru
