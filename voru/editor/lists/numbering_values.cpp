/*
 * Changes where numbers count from by moving a run of paragraphs to another numId at their present
 * levels. Setting a value first makes a new instance of the same definition with a start override,
 * while continuing reuses the numId of an earlier list. Both find their run from
 * container_list_ids, whose positions must match the block indexes of the caret's container.
 */
#include "voru/editor/lists/numbering_values.hpp"

#include "docx/lists/lists.hpp"
#include "docx/lists/numbering.hpp"
#include "docx/lists/numbering_part.hpp"
#include "docx/xml/utf8.hpp"
#include "voru/editor/lists/list_change.hpp"

#include <span>
#include <utility>

namespace voru {

namespace {

// The paragraphs of `run` in the caret's container moved to the list `num_id`, each at
// its own level.
ListChange run_moved_to(const Editor& editor, std::span<const std::size_t> run, std::string_view num_id) {
    const docx::Body* container = caret_container(editor);
    return {find_list_paragraph_numbering(run, container ? &container->blocks : nullptr, num_id), std::nullopt};
}

}  // namespace

std::vector<std::optional<std::string>> container_list_ids(const Editor& editor) {
    std::vector<std::optional<std::string>> ids;
    const docx::Body* container = caret_container(editor);
    if (!container) return ids;
    ids.reserve(container->blocks.size());
    for (const docx::BlockPtr& block : container->blocks) {
        const docx::Paragraph* paragraph = block->paragraph();
        const std::optional<docx::NumPr> num_pr = paragraph ? docx::read_num_pr(paragraph->ppr) : std::nullopt;
        // In WordprocessingML a numId of 0 means no list, so it gives an empty entry. Other ids
        // are kept as written, without trimming.
        if (num_pr && num_pr->num_id && docx::trim_white_space(*num_pr->num_id) != "0")
            ids.emplace_back(num_pr->num_id);
        else
            ids.emplace_back();
    }
    return ids;
}

void set_numbering_value(Editor& editor, std::int64_t value) {
    const std::vector<std::pair<std::size_t, std::string>> selected = editor.selected_paragraph_properties();
    if (selected.empty()) return;
    const auto& [block, ppr] = selected.front();
    const std::optional<docx::NumPr> num_pr = docx::read_num_pr(ppr);
    // Only the paragraph's own w:numPr counts here; a list that comes from its style is left alone
    // without a message.
    if (!num_pr || !num_pr->num_id) return;
    const std::string numbering = docx::numbering_xml(editor.document().package);
    const std::optional<std::string> abstract_id = docx::num_abstract_id(numbering, *num_pr->num_id);
    if (!abstract_id) {
        editor.set_status(std::string(kListNotFound));
        return;
    }
    // The override applies to the paragraph's own level: value 5 at level 1 starts level 1 at 5.
    docx::AddedList added =
        docx::add_list_instance(numbering, *abstract_id, docx::StartOverride{num_pr->ilvl.value_or(0), value});
    ListChange change = run_moved_to(editor, docx::list_run_indices(container_list_ids(editor), block), added.num_id);
    // The new numId exists only in this text, so it has to travel in the same change as the
    // paragraphs that use it.
    change.numbering = std::move(added.numbering);
    apply_list_change(editor, change);
}

void continue_numbering(Editor& editor) {
    const std::vector<std::size_t> selected = editor.selected_paragraph_indices();
    if (selected.empty()) return;
    const std::vector<std::optional<std::string>> ids = container_list_ids(editor);
    const std::size_t first = selected.front();
    const docx::Numbering numbering = docx::numbering(editor.document().package);
    const auto bulleted = [&numbering](std::string_view num_id) {
        const docx::NumLevel* level = docx::numbering_level(numbering, num_id, 0);
        return level && level->num_fmt == "bullet";
    };
    // A first paragraph in no list of its own counts as not bulleted, so it looks for a numbered
    // list.
    const bool own_bullets = first < ids.size() && ids[first] && bulleted(*ids[first]);
    const std::optional<docx::PreviousList> previous = docx::previous_other_list(
        ids, first, [&](std::string_view num_id) { return bulleted(num_id) == own_bullets; });
    if (!previous) {
        // Said by kind only where there is a list of the other kind to point past.
        const bool other_kind = docx::previous_other_list(ids, first).has_value();
        editor.set_status(std::string(!other_kind   ? kNoListToContinue
                                      : own_bullets ? kNoBulletedListToContinue
                                                    : kNoNumberedListToContinue));
        return;
    }
    apply_list_change(editor, run_moved_to(editor, previous->indices, previous->num_id));
}

}  // namespace voru
