/*
 * Works out new paragraph properties and numbering text for the list commands and hands them over
 * as one ListChange. Each command starts from the selected paragraphs' properties and computes on
 * copies, so the document changes only when the result is applied. toggle_list carries the
 * properties of the paragraph before and a working numbering text from one paragraph to the next,
 * which is how neighbours end up in one list. change_indent falls back to editing indents directly
 * when the selection is not wholly in lists.
 */
#include "voru/editor/lists/list_commands.hpp"

#include "docx/format/paragraph_format.hpp"
#include "docx/lists/numbering.hpp"
#include "docx/lists/numbering_part.hpp"
#include "docx/xml/lexer.hpp"
#include "docx/xml/numbers.hpp"
#include "docx/xml/schema_order.hpp"
#include "voru/editor/core/selected_paragraphs.hpp"
#include "voru/editor/format/paragraphs/list_kind.hpp"
#include "voru/editor/lists/list_change.hpp"

#include <algorithm>
#include <array>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace voru {

namespace {

constexpr std::int64_t kIndentStepTwips = 720;

// The numbering text a command works on, with its parsed lists kept in step.
struct WorkingNumbering {
    // Declared before lists because the constructor parses lists from this member after the
    // argument has been moved into it.
    std::string text;
    docx::Numbering lists;

    explicit WorkingNumbering(std::string numbering) : text(std::move(numbering)), lists(docx::parse_numbering(text)) {}
    // Both members change together; a numId just added to the text would otherwise be unknown to
    // kind_of_list.
    void replace(std::string numbering) {
        text = std::move(numbering);
        lists = docx::parse_numbering(text);
    }
};

// The kind of the list a numId names, decided by its first level.
ListKind kind_of_list(const docx::Numbering& lists, std::string_view num_id) {
    // A numId without a first level counts as no list, so nothing joins it. Any format other than
    // "bullet", "none" included, counts as numbered.
    const docx::NumLevel* first = docx::numbering_level(lists, num_id, 0);
    if (!first) return ListKind::None;
    return first->num_fmt == "bullet" ? ListKind::Bullet : ListKind::Numbered;
}

// The kind of list a paragraph's own w:numPr puts it in.
ListKind own_list_kind(std::string_view ppr, const docx::Numbering& lists) {
    const std::optional<docx::NumPr> num_pr = docx::read_num_pr(ppr);
    if (!num_pr || !num_pr->num_id) return ListKind::None;
    return kind_of_list(lists, *num_pr->num_id);
}

// The list a paragraph joins when it takes bullets or numbering: the list of the
// paragraph before when that is of the kind wanted, else a list of the default look,
// reused when the numbering already has one. A numbered list made again for a new
// place restarts at 1.
std::string list_to_join(const std::optional<std::string>& previous, bool numbered, WorkingNumbering& numbering) {
    const ListKind wanted = numbered ? ListKind::Numbered : ListKind::Bullet;
    if (previous) {
        const std::optional<docx::NumPr> num_pr = docx::read_num_pr(*previous);
        if (num_pr && num_pr->num_id && kind_of_list(numbering.lists, *num_pr->num_id) == wanted)
            return *num_pr->num_id;
    }
    const std::string levels = docx::default_list_levels_xml(numbered);
    std::optional<docx::ReusableList> reusable;
    // Text without a numbering root has no list to reuse, so the search is skipped and a
    // definition is added below.
    if (docx::find_numbering_root(numbering.text)) reusable = docx::find_reusable_list(numbering.text, levels);
    // Bullets have no count to restart, so an existing plain numId can be shared and the numbering
    // text stays as it is.
    if (reusable && !numbered && reusable->plain_num_id) return *reusable->plain_num_id;
    // A reusable definition gets a new instance, which for numbering carries a start of 1 at level
    // 0; without that override it could count on from the other list. With nothing to reuse, a
    // whole definition is added.
    docx::AddedList added =
        reusable ? docx::add_list_instance(
                       numbering.text, reusable->abstract_id,
                       numbered ? std::optional<docx::StartOverride>({.level = 0, .start = 1}) : std::nullopt)
                 : docx::add_list_definition(numbering.text, levels, "hybridMultilevel");
    numbering.replace(std::move(added.numbering));
    return std::move(added.num_id);
}

// The paragraph's properties in the list: its own indents give way to the list's.
std::string joined_properties(std::string_view ppr, std::string_view num_id, std::uint8_t level) {
    // Direct indents on a paragraph win over those of its list level, so all four are removed
    // before the list is set.
    static const std::array<docx::AttributeChange, 4> kListIndents{{
        {"w:left", std::nullopt},
        {"w:start", std::nullopt},
        {"w:hanging", std::nullopt},
        {"w:firstLine", std::nullopt},
    }};
    const std::string unindented =
        docx::set_property_child_attributes(ppr, "w:pPr", "w:ind", kListIndents, docx::PPR_CHILD_ORDER);
    return docx::set_num_pr(unindented, num_id, level);
}

std::uint8_t own_level(std::string_view ppr) {
    const std::optional<docx::NumPr> num_pr = docx::read_num_pr(ppr);
    return num_pr ? num_pr->ilvl.value_or(0) : 0;
}

// The left indent of a paragraph that is in no list moved by `steps` half inches.
std::string indented_properties(std::string_view ppr, std::int32_t steps) {
    // Stays 0 when there is no w:ind, when its value cannot be read as a number or when the number
    // does not fit 32 bits. w:start is consulted only when w:left is absent.
    std::int64_t old = 0;
    if (const auto ind = docx::find_child_start_tag(ppr, "w:ind")) {
        auto value = docx::attribute_value(*ind, "w:left");
        if (!value) value = docx::attribute_value(*ind, "w:start");
        const std::optional<std::int64_t> read = value ? docx::read_int64(*value) : std::nullopt;
        if (read && *read >= std::numeric_limits<std::int32_t>::min() &&
            *read <= std::numeric_limits<std::int32_t>::max())
            old = *read;
    }
    // The sum is made in 64 bits, where a 32-bit indent plus 720 times a 32-bit step count cannot
    // overflow, and is then cut to the 32-bit range.
    const std::int64_t moved =
        std::clamp<std::int64_t>(old + kIndentStepTwips * steps, std::numeric_limits<std::int32_t>::min(),
                                 std::numeric_limits<std::int32_t>::max());
    // A result below 1 removes the indent: 360 moved by -1 gives -360, so no w:left is left, while
    // 360 moved by 1 gives 1080. w:start goes as well, so that only one attribute states the
    // indent.
    const std::array<docx::AttributeChange, 2> changes{{
        {"w:left", moved >= 1 ? std::optional<std::string>(std::to_string(moved)) : std::nullopt},
        {"w:start", std::nullopt},
    }};
    return docx::set_property_child_attributes(ppr, "w:pPr", "w:ind", changes, docx::PPR_CHILD_ORDER);
}

}  // namespace

void toggle_list(Editor& editor, bool numbered) {
    const std::vector<std::pair<std::size_t, std::string>> selected = editor.selected_paragraph_properties();
    if (selected.empty()) return;
    WorkingNumbering numbering(docx::numbering_xml(editor.document().package));
    const ListKind wanted = numbered ? ListKind::Numbered : ListKind::Bullet;
    ListChange change;
    // The first paragraph alone decides the direction. When the list comes off, it comes off the
    // whole selection, including paragraphs of the other kind.
    if (own_list_kind(selected.front().second, numbering.lists) == wanted) {
        for (const auto& [block, ppr] : selected)
            change.paragraphs.push_back({block, docx::set_num_pr(ppr, std::nullopt, 0)});
        apply_list_change(editor, change);
        return;
    }
    const std::size_t first = selected.front().first;
    const docx::Body* container = caret_container(editor);
    // A first block at index 0, or a block before it that is not a paragraph, leaves nothing to
    // join.
    const docx::Paragraph* before = container && first > 0 && first - 1 < container->blocks.size()
                                        ? container->blocks[first - 1]->paragraph()
                                        : nullptr;
    std::optional<std::string> previous = before ? std::optional<std::string>(before->ppr) : std::nullopt;
    for (const auto& [block, ppr] : selected) {
        std::string listed = ppr;
        const ListKind own = own_list_kind(ppr, numbering.lists);
        if (own != wanted) {
            // A paragraph of the other kind of list keeps its level.
            const std::uint8_t level = own == ListKind::None ? 0 : own_level(ppr);
            const std::string num_id = list_to_join(previous, numbered, numbering);
            listed = joined_properties(ppr, num_id, level);
        }
        // The next paragraph sees this one as already listed. Of three plain paragraphs with no
        // list before them, the first makes or reuses a list and the other two join it. A
        // paragraph already of the wanted kind passes its own list on in the same way.
        previous = listed;
        change.paragraphs.push_back({block, std::move(listed)});
    }
    change.numbering = std::move(numbering.text);
    apply_list_change(editor, change);
}

void apply_multilevel_list(Editor& editor, std::span<const docx::LevelSpec> levels) {
    if (const std::optional<ListChange> change = multilevel_list_change(editor, levels))
        apply_list_change(editor, *change);
}

// The result holds the complete numbering text built from the document as it is now, so it should
// be applied before anything else changes the numbering, or that other change is overwritten.
std::optional<ListChange> multilevel_list_change(const Editor& editor, std::span<const docx::LevelSpec> levels) {
    const std::vector<std::pair<std::size_t, std::string>> selected = editor.selected_paragraph_properties();
    if (selected.empty()) return std::nullopt;
    std::string levels_xml;
    const std::size_t count = std::min(levels.size(), docx::num_level_count);
    for (std::size_t i = 0; i < count; ++i) levels_xml += docx::level_spec_xml(levels[i], static_cast<std::uint8_t>(i));
    docx::AddedList added =
        docx::add_list_definition(docx::numbering_xml(editor.document().package), levels_xml, "multilevel");
    ListChange change;
    // All the paragraphs share the one new numId. The level comes from their own w:numPr, and is 0
    // for a paragraph without one.
    for (const auto& [block, ppr] : selected)
        change.paragraphs.push_back({block, docx::set_num_pr(ppr, added.num_id, own_level(ppr))});
    change.numbering = std::move(added.numbering);
    return change;
}

void change_indent(Editor& editor, std::int32_t steps) {
    const std::vector<std::pair<std::size_t, std::string>> selected = editor.selected_paragraph_properties();
    // Eight steps span the nine levels from end to end, so the cut loses no movement, and it keeps
    // the value within 8 bits.
    const auto step = static_cast<std::int8_t>(std::clamp<std::int32_t>(steps, -8, 8));
    ListChange change;
    for (const auto& [block, ppr] : selected) {
        std::optional<std::string> shifted = docx::shift_list_level(ppr, step);
        // One paragraph that cannot shift its level drops the level changes collected so far, and
        // the whole selection moves by indent instead.
        if (!shifted) break;
        change.paragraphs.push_back({block, std::move(*shifted)});
    }
    // Without the check for an empty selection, 0 would equal 0 and an empty change would be
    // applied.
    if (!selected.empty() && change.paragraphs.size() == selected.size()) {
        apply_list_change(editor, change);
        return;
    }
    edit_selected_paragraphs(editor, [&](std::vector<docx::BlockPtr>& blocks, std::size_t index) {
        const docx::Paragraph* paragraph = blocks[index]->paragraph();
        if (paragraph) docx::replace_paragraph_properties(blocks, index, indented_properties(paragraph->ppr, steps));
    });
}

}  // namespace voru
