/*
 * Writes one dragged spacing value into a single body paragraph. The block index is checked first,
 * the spacing in effect is resolved, and only then does a transaction open, change the paragraph
 * and commit. Returning false means nothing was written.
 */
#include "voru/editor/format/paragraphs/spacing_edits.hpp"

#include "docx/format/paragraph_format.hpp"
#include "docx/styles/style_resolution.hpp"
#include "voru/editor/format/paragraphs/ruler_edits.hpp"

#include <algorithm>
#include <optional>

namespace voru {

namespace {

// Negatives are raised to 0 before the cast, where -3 would otherwise become 4294967293.
std::uint32_t whole_twips(float points) { return static_cast<std::uint32_t>(std::max(points_to_twips(points), 0)); }

}  // namespace

bool write_spacing_band(Editor& editor, std::size_t block, SpacingBand kind, float value) {
    const std::vector<docx::BlockPtr>& blocks = editor.document().body.blocks;
    if (block >= blocks.size() || !blocks[block]->paragraph()) return false;
    const docx::Paragraph& paragraph = *blocks[block]->paragraph();
    const docx::ParagraphProps current =
        docx::resolve_paragraph_props(editor.document().styles, paragraph.style, paragraph.ppr);
    std::optional<EditTransaction> edit = editor.begin_transaction(EditKind::Untracked);
    if (!edit) return false;
    docx::Body& body = edit->body();
    switch (kind) {
        case SpacingBand::LineSpacing:
            docx::set_line_spacing(body.blocks, block, value);
            break;
        case SpacingBand::Before:
            // Both spaces are set together, so the other one is passed as resolved: 6 pt dragged
            // before, with 10 pt after from the style, writes 120 and 200.
            docx::set_paragraph_spacing(body.blocks, block, whole_twips(value), whole_twips(current.space_after));
            break;
        case SpacingBand::After:
            docx::set_paragraph_spacing(body.blocks, block, whole_twips(current.space_before), whole_twips(value));
            break;
    }
    edit->commit(kKeepCaretFormatAndCells);
    return true;
}

}  // namespace voru
