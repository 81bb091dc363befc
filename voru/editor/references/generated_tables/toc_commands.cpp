/*
 * Inserts, rebuilds and removes the document's table of contents. The work is done inside an edit
 * transaction that is committed as the last step; when the work fails after the transaction has
 * opened, a status is set and the function returns without committing. The forms taking a
 * LayoutSession gather the print page numbers first and hand them to the forms that edit. Removal
 * works on the body's XML as text, cutting out the span that toc_content_control picks.
 */
#include "voru/editor/references/generated_tables/toc_commands.hpp"

#include "docx/fields/field_instructions.hpp"
#include "docx/references/table_of_contents.hpp"
#include "docx/sections/page_setup.hpp"
#include "docx/xml/lexer.hpp"
#include "voru/editor/core/caret_jump.hpp"
#include "voru/editor/core/protection.hpp"
#include "voru/editor/references/fields/field_commands.hpp"

#include <algorithm>
#include <string>
#include <vector>

namespace voru {

namespace {

constexpr std::uint8_t kDefaultLevels = 3;

struct ContentControl {
    // Half-open offsets into the whole document text, from the "<" of the start tag to just past
    // the element.
    docx::ByteSpan element;
    // Set for a control around the table's own control too, since its content also holds the TOC
    // field; the final loop sorts out such nesting.
    bool is_toc = false;
};

// Inserts a table listing `levels` outline levels (0 counts as 1, above 9 as 9)
// before body block `block`; whether it was inserted.
bool insert_toc_at(docx::Document& document, std::size_t block, std::uint8_t levels,
                   std::span<const std::uint32_t> pages) {
    return docx::insert_table_of_contents(document, block, levels, pages, docx::text_width_twips(document.body))
        .has_value();
}

void insert_with_levels(Editor& editor, std::span<const std::uint32_t> pages, std::uint8_t levels) {
    // Taken before the insertion, which shifts this block and those after it.
    const std::size_t block = caret_top_block(editor);
    // The undo step covers the package's parts as well as the body, which goes with the
    // parts_changed call before the commit.
    std::optional<EditTransaction> edit = editor.begin_transaction(EditKind::Untracked, UndoScope::BodyAndParts);
    if (!edit) return;
    if (!insert_toc_at(edit->document(), block, levels, pages)) {
        editor.set_status(kNoHeadingsToList);
        return;
    }
    edit->parts_changed();
    // Blocks came before the caret: the commit keeps it on a paragraph that exists.
    edit->commit(kKeepCaretFormatAndCells);
}

bool is_sdt_start(std::string_view xml, std::size_t lt) {
    // A search for "<w:sdt" also stops at "<w:sdtPr" and "<w:sdtContent". The character after the
    // six matched ones tells them apart: ">", a space or "/" ends the name, while "P" or "C"
    // continues it.
    const std::size_t after = lt + 6;  // "<w:sdt"
    return after < xml.size() && (xml[after] == '>' || xml[after] == ' ' || xml[after] == '/');
}

}  // namespace

void insert_toc(Editor& editor, std::span<const std::uint32_t> pages) {
    insert_with_levels(editor, pages, kDefaultLevels);
}

void insert_toc_from_gallery(Editor& editor, std::span<const std::uint32_t> pages, std::uint8_t levels) {
    insert_with_levels(editor, pages, levels);
}

void update_toc(Editor& editor, std::span<const std::uint32_t> pages) {
    std::optional<EditTransaction> edit = editor.begin_transaction(EditKind::Untracked, UndoScope::BodyAndParts);
    if (!edit) return;
    docx::Document& document = edit->document();
    if (!docx::update_table_of_contents(document, pages, docx::text_width_twips(document.body))) {
        editor.set_status(kNoTocToUpdate);
        return;
    }
    edit->parts_changed();
    // Blocks came or went before or at the caret: the commit keeps it on a paragraph
    // that exists.
    edit->commit(kKeepCaretFormatAndCells);
}

void insert_toc(Editor& editor, LayoutSession& session) {
    // Asked before the page numbers are gathered, so that a refused edit does not cost a print
    // layout first.
    if (!may_edit(editor, EditKind::Untracked)) return;
    insert_toc(editor, print_page_numbers(editor, session));
}

void insert_toc_from_gallery(Editor& editor, LayoutSession& session, std::uint8_t levels) {
    if (!may_edit(editor, EditKind::Untracked)) return;
    insert_toc_from_gallery(editor, print_page_numbers(editor, session), levels);
}

void update_toc(Editor& editor, LayoutSession& session) {
    if (!may_edit(editor, EditKind::Untracked)) return;
    update_toc(editor, print_page_numbers(editor, session));
}

void remove_toc(Editor& editor) {
    std::optional<EditTransaction> edit = editor.begin_transaction(EditKind::Untracked);
    if (!edit) return;
    docx::Body& body = edit->body();
    // A copy of the body's text: erasing from it changes nothing in the document until adopt_xml
    // takes it in.
    std::string xml = body.to_xml();
    const auto control = toc_content_control(xml);
    if (!control) {
        editor.set_status(kNoTocToRemove);
        return;
    }
    xml.erase(control->start, control->end - control->start);
    if (!body.adopt_xml(xml)) {
        editor.set_status(kNoTocToRemove);
        return;
    }
    // Blocks went before or at the caret: the commit keeps it on a paragraph that exists.
    edit->commit(kKeepCaretFormatAndCells);
}

std::optional<docx::ByteSpan> toc_content_control(std::string_view document_xml) {
    // Start offsets in the same document text as the control spans, so the two can be compared
    // directly.
    std::vector<std::size_t> toc_fields;
    for (const docx::Field& field : docx::parse_fields(document_xml))
        if (docx::parse_field_instruction(field.instruction).name == "TOC") toc_fields.push_back(field.start);

    // Every content control in document order, an outer one before those inside it.
    std::vector<ContentControl> controls;
    // The search resumes one character on, not at the element's end, so that controls nested
    // inside this one are found too.
    for (std::size_t lt = document_xml.find("<w:sdt"); lt != std::string_view::npos;
         lt = document_xml.find("<w:sdt", lt + 1)) {
        if (!is_sdt_start(document_xml, lt)) continue;
        const std::size_t end = docx::element_end(document_xml, lt, "w:sdt");
        const std::string_view element = document_xml.substr(lt, end - lt);
        bool is_toc = false;
        if (const auto pr = docx::find_child_element(element, "w:sdtPr")) {
            const std::string_view props = element.substr(pr->start, pr->end - pr->start);
            // Both strings must stand in this control's own properties; a gallery named by a
            // control deeper inside does not count here.
            is_toc = props.find("w:docPartGallery") != std::string_view::npos &&
                     props.find("\"Table of Contents\"") != std::string_view::npos;
        }
        if (const auto content = docx::find_child_element(element, "w:sdtContent"); content && !is_toc) {
            // Child spans are relative to the element, so its start is added back. With the
            // control at 100 and content at 40 to 90, a field starting at 150 is inside 140 to
            // 190, and one at 190 is not.
            const std::size_t from = lt + content->start;
            const std::size_t to = lt + content->end;
            is_toc = std::ranges::any_of(toc_fields, [&](std::size_t s) { return s >= from && s < to; });
        }
        controls.push_back(ContentControl{{lt, end}, is_toc});
    }

    // The first table's control, then the innermost table control inside it.
    const auto first = std::ranges::find_if(controls, &ContentControl::is_toc);
    if (first == controls.end()) return std::nullopt;
    docx::ByteSpan chosen = first->element;
    // Narrows step by step. With table controls at 0 to 500, 50 to 300 and 400 to 450, the choice
    // goes from the first to 50 to 300 and stays there, because the third lies outside it and
    // belongs to a later table.
    for (auto it = std::next(first); it != controls.end() && it->element.start < first->element.end; ++it)
        if (it->is_toc && it->element.start >= chosen.start && it->element.end <= chosen.end) chosen = it->element;
    return chosen;
}

}  // namespace voru
