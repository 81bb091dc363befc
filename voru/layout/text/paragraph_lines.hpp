#pragma once
// The lines of one body block: a paragraph with its note references shown as their
// labels, or the display runs of a block that is not an editable paragraph.

#include "docx/body/body.hpp"
#include "docx/styles/paragraph_props.hpp"
#include "docx/styles/styles.hpp"
#include "voru/layout/session/layout_session.hpp"
#include "voru/layout/text/line_building.hpp"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace voru {

// The label a note reference shows.
struct NoteLabel {
    std::int64_t id = 0;
    std::string label;
};

struct ParagraphContext {
    const docx::Block& block;
    std::span<const NoteLabel> footnote_labels;
    std::span<const NoteLabel> endnote_labels;
    const docx::Styles& styles;
    const docx::ParagraphProps& props;
    float width = 0;  // between the paragraph's indents, px
};

ParagraphLines layout_paragraph_lines(LayoutSession& session, const ParagraphContext& context,
                                      std::span<const FloatRect> floats);

// A run standing for a note reference, showing `text` in superscript: the run's start
// tag, raw XML and tracked-change wrapper are kept.
docx::Run superscript_copy(const docx::Run& run, std::string text);

// Whether the block at `index` has the paragraph style id `paragraph` has (both none
// counts as the same); false past the end.
bool same_paragraph_style(std::span<const docx::BlockPtr> blocks, std::size_t index, const docx::Paragraph& paragraph);

}  // namespace voru
