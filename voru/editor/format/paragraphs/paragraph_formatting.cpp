/*
 * Carries out the editor's paragraph formatting commands and reads back the values they depend on.
 * Most commands pass a small change to edit_selected_paragraphs, which applies it to the selected
 * paragraphs. The readers start from first_selected_paragraph, so for a mixed selection the first
 * paragraph speaks for the rest. They resolve styles as well as direct properties, and so report
 * what takes effect, not just what is written in the paragraph.
 */
#include "docx/format/paragraph_format.hpp"
#include "docx/format/run_format.hpp"
#include "docx/lists/numbering.hpp"
#include "docx/lists/numbering_part.hpp"
#include "docx/styles/style_resolution.hpp"
#include "docx/xml/lexer.hpp"
#include "voru/editor/core/selected_paragraphs.hpp"
#include "voru/editor/core/editor.hpp"
#include "voru/editor/format/styles/paragraph_styles.hpp"
#include "voru/layout/text/list_markers.hpp"

#include <algorithm>
#include <cmath>

namespace voru {

namespace {

// Tells the caller that no paragraph is selected; it is a value of its own rather than one of the
// alignments.
constexpr std::uint8_t kNoAlignment = 255;

}  // namespace

void Editor::set_alignment(std::uint8_t code) {
    // The code is a plain number from the caller, so it is checked against the last alignment
    // before the cast; a larger one is ignored.
    if (code > static_cast<std::uint8_t>(docx::ParagraphAlignment::Justify)) return;
    const auto alignment = static_cast<docx::ParagraphAlignment>(code);
    edit_selected_paragraphs(*this, [&](std::vector<docx::BlockPtr>& blocks, std::size_t index) {
        docx::set_paragraph_alignment(blocks, index, alignment);
    });
}

std::uint8_t Editor::caret_alignment() const {
    const docx::Paragraph* paragraph = first_selected_paragraph();
    if (!paragraph) return kNoAlignment;
    return static_cast<std::uint8_t>(
        docx::resolve_paragraph_props(document_.styles, paragraph->style, paragraph->ppr).alignment);
}

void Editor::clear_formatting() {
    if (!selection_) return;
    // The pending format is dropped even when the transaction is then refused.
    pending_format_.reset();
    // Collected before the transaction opens, so the clearing works on the ranges as the user
    // selected them.
    const std::vector<SelectedRange> ranges = selection_ranges();
    std::optional<EditTransaction> edit = begin_transaction(EditKind::Untracked);
    if (!edit) return;
    edit_ranges(*this, ranges, docx::clear_direct_formatting);
    edit->commit(EditTransaction::Keep{.cell_range = true});
}

void Editor::set_line_spacing_single() {
    edit_selected_paragraphs(*this, [](std::vector<docx::BlockPtr>& blocks, std::size_t index) {
        docx::set_line_spacing(blocks, index, 1.0F);
    });
}

void Editor::set_line_spacing_one_and_half() {
    edit_selected_paragraphs(*this, [](std::vector<docx::BlockPtr>& blocks, std::size_t index) {
        docx::set_line_spacing(blocks, index, 1.5F);
    });
}

void Editor::set_line_spacing_double() {
    edit_selected_paragraphs(*this, [](std::vector<docx::BlockPtr>& blocks, std::size_t index) {
        docx::set_line_spacing(blocks, index, 2.0F);
    });
}

// Passing no style takes the paragraph's style reference away, which leaves it to the document's
// default.
void Editor::clear_paragraph_style() {
    edit_selected_paragraphs(*this, [](std::vector<docx::BlockPtr>& blocks, std::size_t index) {
        docx::set_paragraph_style(blocks, index, std::nullopt);
    });
}

// The first selected paragraph decides for the whole selection: if it has space before, that goes
// to 0, otherwise to 240 twips, which is 12 points. The spacing setter takes both sides at once,
// so the resolved space after has to be passed along to survive; 8 points become 160 twips.
void Editor::toggle_space_before() {
    const auto props = resolved_paragraph_properties();
    if (!props) return;
    const std::uint32_t before = props->space_before > 0.0F ? 0 : 240;
    // Resolved spacing is never negative and is clamped, so the twips fit.
    const auto after = static_cast<std::uint32_t>(std::max(0.0F, std::round(props->space_after * 20.0F)));
    edit_selected_paragraphs(*this, [&](std::vector<docx::BlockPtr>& blocks, std::size_t index) {
        docx::set_paragraph_spacing(blocks, index, before, after);
    });
}

// Looks inside the table cell when the focus is in one, otherwise in the body. Blocks that are no
// editable paragraph are skipped, so the result can lie after the selection's start, and it is
// null when the selection holds none. The pointer refers into the document and should not be kept
// across an edit.
const docx::Paragraph* Editor::first_selected_paragraph() const {
    if (!selection_) return nullptr;
    const docx::Body* container = container_of(document_.body, selection_->focus.cell);
    if (!container) return nullptr;
    // The first paragraph from the selection's start: no walk over the rest of a long selection.
    const std::size_t last = std::min(selection_->end().pos.block + 1, container->blocks.size());
    for (std::size_t i = selection_->start().pos.block; i < last; ++i)
        if (const docx::Paragraph* paragraph = container->blocks[i]->paragraph()) return paragraph;
    return nullptr;
}

std::optional<docx::ParagraphProps> Editor::resolved_paragraph_properties() const {
    const docx::Paragraph* paragraph = first_selected_paragraph();
    if (!paragraph) return std::nullopt;
    docx::ParagraphProps props = docx::resolve_paragraph_props(document_.styles, paragraph->style, paragraph->ppr);
    // Numbering indents replace the resolved ones just where they take effect. Otherwise this
    // returns early and the numbering part is not read.
    if (!numbering_indent_applies(document_.styles, paragraph->ppr, paragraph->style)) return props;
    const docx::Numbering numbering = docx::numbering(document_.package);
    const auto list = paragraph_list_level(*paragraph, document_.styles, numbering);
    const docx::NumLevel* level = list ? docx::numbering_level(numbering, list->num_id, list->level) : nullptr;
    // Levels store twips and a positive hanging value, while the result is in points with a
    // negative first line: left 720 and hanging 360 give 36 and -18.
    if (level) {
        props.indent_left = static_cast<float>(level->left) / 20.0F;
        props.first_line = -static_cast<float>(level->hanging) / 20.0F;
    }
    return props;
}

// The indices count within the container, which is the cell when the focus is in one, so they must
// not be used on the body without checking that. A paragraph without properties still gets an
// entry, with empty text.
std::vector<std::pair<std::size_t, std::string>> Editor::selected_paragraph_properties() const {
    std::vector<std::pair<std::size_t, std::string>> found;
    if (!selection_) return found;
    const docx::Body* container = container_of(document_.body, selection_->focus.cell);
    if (!container) return found;
    for (std::size_t index : selected_paragraph_indices()) {
        const docx::Paragraph* paragraph = container->blocks[index]->paragraph();
        if (!paragraph) continue;
        // A text handed on must not carry the section break along. (A paragraph with
        // a tracked property change is no Paragraph block: it is kept whole.)
        std::string ppr = docx::remove_child_element(paragraph->ppr, "w:sectPr");
        // Taking out the section break can leave an empty element, which is reported the same way
        // as no properties.
        if (ppr == "<w:pPr/>" || ppr == "<w:pPr></w:pPr>") ppr.clear();
        found.emplace_back(index, std::move(ppr));
    }
    return found;
}

}  // namespace voru
