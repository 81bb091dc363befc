/*
 * Turns a pointer position in view pixels into indents in points, and those into twips. A drag
 * starts from the given values and replaces the indents its marker governs. The resulting set is
 * then written to all selected paragraphs alike.
 */
#include "voru/editor/format/paragraphs/ruler_edits.hpp"

#include "docx/format/paragraph_format.hpp"
#include "docx/xml/invariant.hpp"
#include "docx/xml/numbers.hpp"
#include "voru/editor/core/selected_paragraphs.hpp"
#include "voru/editor/core/protection.hpp"

namespace voru {

std::int32_t points_to_twips(float points) { return docx::round_to_int32(static_cast<double>(points * 20.0F)); }

void apply_ruler_indent_drag(const RulerValues& values, Editor& editor, std::uint8_t kind, float pointer_x) {
    const float dropped = (pointer_x - values.origin_x) / values.scale;
    float left = values.left;
    float right = values.right;
    float first_line = values.first_line;
    switch (static_cast<IndentMarker>(kind)) {
        case IndentMarker::FirstLine:
            // Stored relative to the left indent: dropped at 18 with left 36 gives -18, a hanging
            // line.
            first_line = dropped - left;
            break;
        case IndentMarker::Hanging:
            // The first line stays where it was; the other lines move.
            first_line = first_line + left - dropped;
            // Overwritten only after first_line has used the old value: left 36, first line -18,
            // dropped at 54 gives -36, so the line still starts at 18.
            left = dropped;
            break;
        case IndentMarker::Left:
            left = dropped;
            break;
        default:
            right = (values.origin_x + values.text_width - pointer_x) / values.scale;
            break;
    }

    edit_selected_paragraphs(editor, [&](std::vector<docx::BlockPtr>& blocks, std::size_t index) {
        docx::set_paragraph_indent(blocks, index, points_to_twips(left), points_to_twips(right),
                                   points_to_twips(first_line), editor.document().styles);
    });
}

void remove_tab_stop(std::vector<docx::TabStop>& stops, std::uint64_t index) {
    // Must come before the erase, since an index equal to the size would point at end(), which
    // cannot be erased.
    docx::expect_invariant(index < stops.size(), "a tab stop removed past the end of the list");
    stops.erase(stops.begin() + static_cast<std::ptrdiff_t>(index));
}

}  // namespace voru
