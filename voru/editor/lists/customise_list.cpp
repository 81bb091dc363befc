/*
 * Reads the levels of the list at the caret into a draft and writes the edited draft back. The
 * draft's num_id picks the path of the write: with one, that list's definition is rewritten;
 * without one, a new multilevel list goes onto the selection. Both paths link the levels' styles
 * inside the same transaction, once the list id is known. The marker moves and the sample number
 * work on levels alone, without the editor.
 */
#include "voru/editor/lists/customise_list.hpp"

#include "docx/format/style_edit.hpp"
#include "docx/lists/format_num.hpp"
#include "docx/lists/level_rewrite.hpp"
#include "docx/lists/numbering.hpp"
#include "docx/lists/numbering_part.hpp"
#include "voru/editor/lists/list_change.hpp"
#include "voru/editor/lists/list_commands.hpp"

#include <algorithm>
#include <cmath>

namespace voru {

namespace {

constexpr float kRulerCentimetres = 12;

// The list of the first selected paragraph and its level there.
std::optional<docx::ListLevel> caret_list(const Editor& editor) {
    // The numId and the level are looked up separately, the paragraph's own w:numPr before its
    // style's, so a w:numPr with only a level keeps that level and takes its list from the style.
    const docx::Paragraph* paragraph = editor.first_selected_paragraph();
    if (!paragraph) return std::nullopt;
    const std::optional<docx::NumPr> own = docx::read_num_pr(paragraph->ppr);
    const std::optional<docx::NumPr> from_style =
        paragraph->style ? docx::style_num_pr(editor.document().styles, *paragraph->style) : std::nullopt;
    std::optional<std::string> num_id = own ? own->num_id : std::nullopt;
    if (!num_id && from_style) num_id = from_style->num_id;
    if (!num_id) return std::nullopt;
    std::optional<std::uint8_t> level = own ? own->ilvl : std::nullopt;
    if (!level && from_style) level = from_style->ilvl;
    return docx::ListLevel{*num_id, level.value_or(0)};
}

// The levels of the first definition with that numId, from level 1 up to the first
// one missing; empty when there is none.
std::vector<docx::LevelSpec> defined_levels(const Editor& editor, std::string_view num_id) {
    const docx::Numbering numbering = docx::numbering(editor.document().package);
    const auto def = std::ranges::find(numbering, num_id, &docx::NumDef::num_id);
    std::vector<docx::LevelSpec> levels;
    if (def == numbering.end()) return levels;
    // Stopping at the first gap keeps each position in the vector equal to its level number.
    for (const std::optional<docx::NumLevel>& level : def->levels) {
        if (!level) break;
        levels.push_back(docx::LevelSpec::from_num_level(*level));
    }
    return levels;
}

// The numId of the first selected paragraph's own list.
std::optional<std::string> caret_own_list(const Editor& editor) {
    const docx::Paragraph* paragraph = editor.first_selected_paragraph();
    if (!paragraph) return std::nullopt;
    const std::optional<docx::NumPr> own = docx::read_num_pr(paragraph->ppr);
    return own ? own->num_id : std::nullopt;
}

// Each level's paragraph style takes its place in the list; a style that cannot be
// found is passed over.
void link_level_styles(docx::Document& document, std::span<const docx::LevelSpec> levels, std::string_view list_id) {
    for (std::size_t k = 0; k < levels.size() && k < docx::num_level_count; ++k) {
        if (!levels[k].p_style) continue;
        (void)docx::set_style_paragraph_child(document, *levels[k].p_style, "w:numPr",
                                              docx::num_pr_xml(list_id, static_cast<std::uint8_t>(k)));
    }
}

}  // namespace

CustomiseListDraft take_customise_list_draft(const Editor& editor) {
    CustomiseListDraft draft;
    draft.document_id = editor.document_id();
    if (const std::optional<docx::ListLevel> list = caret_list(editor)) {
        draft.levels = defined_levels(editor, list->num_id);
        // num_id is set only when levels were found, as it later decides between rewriting and
        // creating. A paragraph at level 5 of a two-level list selects position 1.
        if (!draft.levels.empty()) {
            draft.num_id = list->num_id;
            draft.selected = std::min<std::size_t>(list->level, draft.levels.size() - 1);
        }
    }
    if (!draft.num_id) draft.levels = *docx::list_template_levels("outline");
    draft.loaded = draft.levels;
    return draft;
}

void move_number_position(docx::LevelSpec& level, std::int32_t twips) {
    // hanging depends on the new left, so the order matters. From left 720 and hanging 360, a move
    // to 1134 gives 1134 and 0.
    level.left = std::max(level.left, twips);
    level.hanging = level.left - twips;
}

void move_text_indent(docx::LevelSpec& level, std::int32_t twips) {
    // The number position is stored only as this difference, so it is read before left changes.
    // With left 1134 and hanging 567, a move to 283 stops at left 567, hanging 0.
    const std::int32_t number = level.left - level.hanging;
    level.left = std::max(twips, number);
    level.hanging = level.left - number;
}

float snap_ruler_centimetres(float centimetres, bool fine) {
    const float step = fine ? 0.05F : 0.25F;
    const float snapped = std::round(centimetres / step) * step;
    // NaN is caught first because std::clamp would hand it back unchanged.
    return std::isnan(snapped) ? 0 : std::clamp(snapped, 0.0F, kRulerCentimetres);
}

std::string level_sample_number(std::span<const docx::LevelSpec> levels, std::size_t index) {
    if (index >= levels.size()) return {};
    const docx::LevelSpec& own = levels[index];
    if (own.num_fmt == "none") return {};
    if (own.num_fmt == "bullet") return docx::display_bullet(own.lvl_text);
    const std::string_view text = own.lvl_text;
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool reference = text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '0' && text[i + 1] <= '9';
        if (!reference) {
            out += text[i];
            continue;
        }
        // Steps onto the digit and makes it a zero-based position: '3' gives 2, while '0' is
        // raised to 1 and gives 0.
        const std::size_t named = std::max(text[++i] - '0', 1) - 1;
        if (named >= levels.size()) {
            out += '1';
            continue;
        }
        const docx::LevelSpec& shown = levels[named];
        // The format is that of the level named, unless is_lgl on the level being shown forces
        // decimal: an upperRoman level starting at 4 then shows 4, not IV.
        out += docx::format_num(shown.start, own.is_lgl ? "decimal" : std::string_view(shown.num_fmt));
    }
    return out;
}

void apply_customised_list(Editor& editor, const CustomiseListDraft& draft) {
    const std::vector<docx::LevelSpec>& levels = draft.levels;
    if (!draft.num_id) {
        // Nothing selected: no list to make.
        const std::optional<ListChange> change = multilevel_list_change(editor, levels);
        if (!change) return;
        // The list and its styles are one edit.
        std::optional<EditTransaction> edit = editor.begin_transaction(EditKind::Untracked);
        if (!edit || !put_list_change(editor, *edit, *change)) return;
        // The new list's id is read back from the paragraph, so this must follow put_list_change.
        if (const std::optional<std::string> list_id = caret_own_list(editor))
            link_level_styles(edit->document(), levels, *list_id);
        edit->parts_changed();
        edit->commit(kKeepCaretFormatAndCells);
        return;
    }
    // Worked out before a transaction begins, so a definition that cannot be rewritten ends in a
    // status message with no edit begun.
    const std::optional<std::string> rewritten = docx::replace_abstract_levels(
        docx::numbering_xml(editor.document().package), *draft.num_id, levels, draft.loaded);
    if (!rewritten) {
        editor.set_status(std::string(kListNotChanged));
        return;
    }
    // The definition and the styles linked to its levels are one edit, whose step brings
    // both back.
    std::optional<EditTransaction> edit = editor.begin_transaction(EditKind::Untracked, UndoScope::BodyAndParts);
    if (!edit) return;
    if (auto stored = docx::set_numbering_xml(edit->document().package, *rewritten); !stored) {
        editor.set_status(std::move(stored.error()));
        return;
    }
    link_level_styles(edit->document(), levels, *draft.num_id);
    edit->parts_changed();
    edit->commit(kKeepCaretFormatAndCells);
}

}  // namespace voru
