#pragma once
// Which paragraphs show spacing bands and where they are on screen: the selected
// paragraphs (at most twelve) and one neighbour on each side, in print layout.

#include "docx/styles/paragraph_props.hpp"
#include "voru/editor/core/editor.hpp"
#include "voru/view/page_view.hpp"

#include <cstddef>
#include <optional>
#include <vector>

namespace voru {

// The blocks listed for a selection running from block `start` to block `end`, as an
// inclusive range: one block before, the selection's first twelve, one after.
struct ListedBlocks {
    std::size_t first = 0;
    std::size_t last = 0;
    std::size_t selected_first = 0;
    std::size_t selected_last = 0;
};
ListedBlocks listed_blocks(std::size_t start, std::size_t end, std::size_t block_count);

// One listed body paragraph: its resolved spacing and where it stands, in view px.
struct BandParagraph {
    std::size_t block = 0;
    bool selected = false;
    docx::ParagraphProps props;
    bool before_left_out = false;  // contextual spacing drops the space before
    bool after_left_out = false;
    float page_left = 0;
    float text_left = 0;
    float text_width = 0;
    float top = 0;  // the top of the paragraph's text (T)
    float bottom = 0;  // the foot of its last line (B)
    float scale = 1;  // px per point
};

// The listed paragraphs in block order; none unless the spacing-bands switch is on, the
// view is print layout outside focus mode, and the selection's focus is in the body.
// Tables, blocks kept as written and paragraphs on no page are left out.
std::vector<BandParagraph> band_paragraphs(const Editor& editor, const PageViewScene& scene);

}  // namespace voru
