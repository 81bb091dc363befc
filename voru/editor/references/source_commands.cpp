/*
 * Keeps the document's list of sources and cites them in the text. Adding and deleting a source
 * change only the sources part of the package; they ask may_edit for permission, then mark unsaved
 * parts and raise the revision themselves. Citing opens an edit, inserts a CITATION field at the
 * caret and then has the document's citations and bibliography rewritten, which can change text
 * lengths, so the caret is worked out anew.
 */
#include "voru/editor/references/source_commands.hpp"

#include "docx/fields/field_instructions.hpp"
#include "docx/fields/field_update.hpp"
#include "docx/references/bibliography.hpp"
#include "docx/references/sources_part.hpp"
#include "docx/xml/lexer.hpp"
#include "docx/xml/utf8.hpp"
#include "voru/editor/core/caret_jump.hpp"
#include "voru/editor/core/protection.hpp"
#include "voru/editor/objects/inserted_fields.hpp"

#include <algorithm>

namespace voru {

namespace {

// The citation's language switch: the result reads in the English of the styles.
constexpr std::string_view kCitationLanguage = " \\l 3081";

// A field argument as it stands when it is one plain word, else quoted.
std::string field_argument(std::string_view text) {
    // An empty text is not plain either, since an unquoted empty argument would vanish from the
    // instruction. "Smith2020" stays as it is, "Smith 2020" gets quotes.
    const bool plain = !text.empty() && std::ranges::none_of(text, [](char c) {
        return c == '"' || c == '\\' || docx::is_xml_space(c);
    });
    return plain ? std::string(text) : docx::quote_field_argument(text);
}

}  // namespace

bool add_source(Editor& editor, const docx::Source& source) {
    if (!may_edit(editor, EditKind::Untracked)) return false;
    if (auto saved = docx::save_source(editor.document.package, source); !saved) {
        editor.status_message = saved.error();
        return false;
    }
    // Reached only after a successful save, so a failure leaves both the flag and the revision as
    // they were.
    editor.unsaved_parts = true;
    ++editor.revision;
    return true;
}

void cite_source(Editor& editor, std::string_view tag, std::string_view page) {
    // Checked before begin_edit, so a caret in a table cell opens no edit.
    if (!detail::caret_outside_cells(editor)) return;
    if (!editor.begin_edit(EditKind::Untracked)) return;
    // Tag Smith2020 and page 12 give: CITATION Smith2020 \p 12 \l 3081. A blank page leaves out
    // the \p switch.
    std::string instruction = "CITATION " + field_argument(tag);
    if (!docx::trim_white_space(page).empty()) instruction += " \\p " + field_argument(page);
    instruction += kCitationLanguage;
    // The tag serves as the field's result until the update below writes the styled one; if that
    // update fails, the citation stays with the tag showing.
    const std::string xml = "<w:sdt><w:sdtPr><w:citation/></w:sdtPr><w:sdtContent>" +
                            docx::complex_field_xml(instruction, tag, "", false) + "</w:sdtContent></w:sdt>";
    insert_runs_at_focus(editor, xml);
    // The result is written in the document's style now; the caret stays after it.
    const Place caret = editor.selection->focus;
    // The update can change the length of the text before the caret, so the caret is remembered by
    // its distance from the paragraph's end. At 20 of 30 characters that is 10; if the paragraph
    // grows to 35, the caret goes to 25.
    const std::size_t after = paragraph_chars(editor.document.body, std::nullopt, caret.pos.block).size() - caret.pos.at;
    if (auto updated = docx::update_citations_and_bibliography(editor.document); !updated) {
        editor.status_message = updated.error();
        return;
    }
    const std::size_t length = paragraph_chars(editor.document.body, std::nullopt, caret.pos.block).size();
    // The min keeps the unsigned subtraction from wrapping if the paragraph is now shorter than
    // that distance; the caret then goes to 0.
    const Place moved{std::nullopt, {caret.pos.block, length - std::min(after, length)}};
    editor.selection = Selection{moved, moved};
}

void delete_source(Editor& editor, std::string_view tag) {
    if (!may_edit(editor, EditKind::Untracked)) return;
    std::string text = docx::sources_xml_or_new(editor.document.package);
    const std::optional<docx::SourcesIndex> index = docx::source_tags(text);
    if (!index) return;
    const auto entry = std::ranges::find(index->entries, tag, &docx::SourceTagSpan::tag);
    // An unknown tag ends here, before anything is written.
    if (entry == index->entries.end()) return;
    // The entry's offsets refer to this very text, so it must not change between indexing and
    // erasing.
    text.erase(entry->start, entry->end - entry->start);
    if (auto written = docx::write_sources_xml(editor.document.package, text); !written) {
        editor.status_message = written.error();
        return;
    }
    editor.unsaved_parts = true;
    ++editor.revision;
}

}  // namespace voru
