// References and fields: notes, tables of contents, figures, indexes and authorities,
// citations and bibliographies, and the fields themselves.

#include "docx/notes/notes.hpp"
#include "docx/references/bibliography.hpp"
#include "voru/commands/arguments/menu_labels.hpp"
#include "voru/commands/records/command_groups.hpp"
#include "voru/commands/arguments/outline_level.hpp"
#include "voru/commands/records/record_kinds.hpp"
#include "voru/editor/format/paragraphs/outline_commands.hpp"
#include "voru/editor/pages/note_commands.hpp"
#include "voru/editor/references/generated_tables/authorities_commands.hpp"
#include "voru/editor/references/citations/citation_commands.hpp"
#include "voru/editor/references/fields/field_commands.hpp"
#include "voru/editor/references/generated_tables/figure_tables_commands.hpp"
#include "voru/editor/references/generated_tables/index_commands.hpp"
#include "voru/editor/references/generated_tables/toc_commands.hpp"

#include <string>

namespace voru {

namespace {

// "next-footnote", "previous-footnote", "next-endnote" or "previous-endnote"; the
// next footnote without.
void go_to_a_note(const CommandTarget& target, std::string_view which) {
    // Only the ending and the beginning are read, each on its own: "previous-endnote" gives an
    // endnote and false, for backwards. An empty argument matches neither test, which is how it
    // comes to mean the next footnote.
    const bool endnote = which.ends_with("endnote");
    go_to_note(target.editor, endnote ? docx::NoteKind::Endnote : docx::NoteKind::Footnote,
               !which.starts_with("previous"));
}

// The levels of a gallery's table ("3"); the plain table without.
void table_of_contents(const CommandTarget& target, std::string_view levels) {
    // The digit is turned into its number by its distance from '0', so "3" passes 3. Text that
    // isn't a single digit from 1 to 9, such as "0" or "12", isn't refused but falls through to
    // the plain table.
    if (levels.size() == 1 && levels[0] >= '1' && levels[0] <= '9')
        insert_toc_from_gallery(target.editor, target.layout, static_cast<std::uint8_t>(levels[0] - '0'));
    else
        insert_toc(target.editor, target.layout);
}

// The caption label the table lists ("Figure").
void table_of_figures(const CommandTarget& target, std::string_view caption) {
    // Unlike the table of contents, this has no default to fall back on: without a caption nothing
    // is inserted.
    if (!caption.empty()) insert_table_of_figures(target.editor, caption, target.layout);
}

// Takes the style's label as the menu shows it. A label that citation_style_from_label() doesn't
// recognise sets nothing.
void citation_style(const CommandTarget& target, std::string_view name) {
    if (const std::optional<docx::CitationStyle> style = citation_style_from_label(name))
        set_citation_style(target.editor, *style);
}

// "update" brings the citations and bibliographies up to date; a heading choice
// (insert_bibliography's) inserts one.
void bibliography(const CommandTarget& target, std::string_view choice) {
    if (choice == "update") {
        update_bibliography(target.editor);
        return;
    }
    // "0" is a valid choice here, whereas table_of_contents() starts at "1". An empty or longer
    // text other than "update" does nothing, so no bibliography is inserted by default.
    if (choice.size() == 1 && choice[0] >= '0' && choice[0] <= '9')
        insert_bibliography(target.editor, static_cast<std::uint8_t>(choice[0] - '0'));
}

// "selected" updates the fields of the selection only.
void update_fields_now(const CommandTarget& target, std::string_view which) {
    // Text other than "selected", the empty one included, passes false and so isn't limited to the
    // selection.
    update_fields(target.editor, target.layout, which == "selected");
}

// An operation on the fields of the selection; without one it says so.
template <void (*Operation)(Editor&)>
void on_fields(const CommandTarget& target, std::string_view) {
    // The selection is tested here, once for the unlink, lock and unlock commands, so that each of
    // them gives the same message when it holds no field.
    if (fields_in_selection(target.editor).empty())
        target.editor.set_status("Select a field first.");
    else
        Operation(target.editor);
}

// on_fields() accepts only operations that take an Editor alone, so these two fix the flag of
// set_fields_locked() to give it a function of that shape for each direction.
void lock_fields(Editor& editor) { set_fields_locked(editor, true); }
void unlock_fields(Editor& editor) { set_fields_locked(editor, false); }

template <docx::NoteKind Kind>
void next_note(const CommandTarget& target, std::string_view) {
    go_to_note(target.editor, Kind, true);
}

// Adapts an operation that needs the page layout as well as the editor to the signature a record's
// run has, dropping the argument text. The operation must return void and take exactly these two
// parameters, or it can't be the template argument; one with a further choice needs its own
// function, as update_fields() does.
template <void (*Operation)(Editor&, LayoutSession&)>
void with_pages(const CommandTarget& target, std::string_view) {
    Operation(target.editor, target.layout);
}

// Several ids share one pane: footnote, endnote and notes open the same one, as do citation and
// sources. The two update commands for fields take different paths: "references.updateFields"
// calls update_fields() at once with the layout, while "fields.update" only pushes an UpdateFields
// request. Entries that stop after the run leave the gate and the later members to CommandRecord's
// defaults.
constexpr CommandRecord kRecords[] = {
    {"references.footnote", open_pane<PaneKind::FootnotesAndEndnotes>},
    {"references.endnote", open_pane<PaneKind::FootnotesAndEndnotes>},
    {"references.notes", open_pane<PaneKind::FootnotesAndEndnotes>},
    {"references.nextFootnote", go_to_a_note},
    {"references.toc", table_of_contents},
    {"references.updateToc", with_pages<update_toc>},
    {"references.removeToc", [](const CommandTarget& t, std::string_view) { remove_toc(t.editor); }},
    {"references.addText",
     [](const CommandTarget& t, std::string_view l) { set_outline_level(t.editor, outline_level_of(l)); }},
    {"references.caption", open_pane<PaneKind::InsertCaption>},
    {"references.tableOfFigures", table_of_figures},
    {"references.updateFigures", with_pages<update_tables_of_figures>},
    {"references.markEntry", open_pane<PaneKind::MarkIndexEntry>},
    {"references.index", with_pages<insert_index>},
    {"references.updateIndex", with_pages<update_index>},
    {"references.markCitation", open_pane<PaneKind::MarkCitation>},
    {"references.tableOfAuthorities", with_pages<insert_table_of_authorities>},
    {"references.updateAuthorities", with_pages<update_tables_of_authorities>},
    {"references.citation", open_pane<PaneKind::CitationsAndSources>},
    {"references.sources", open_pane<PaneKind::CitationsAndSources>},
    {"references.citationStyle", citation_style},
    {"references.bibliography", bibliography},
    {"references.updateFields", update_fields_now},
    {"fields.previous", [](const CommandTarget& t, std::string_view) { go_to_field(t.editor, false); }},
    {"fields.next", [](const CommandTarget& t, std::string_view) { go_to_field(t.editor, true); }},
    {"fields.update", [](const CommandTarget& t, std::string_view) { t.requests.push(UpdateFields{}); }},
    {"fields.unlink", on_fields<unlink_fields>},
    {"fields.lock", on_fields<lock_fields>},
    {"fields.unlock", on_fields<unlock_fields>},
};

}  // namespace

// The span points into kRecords, which has static storage, so it stays valid for the whole run of
// the program.
std::span<const CommandRecord> reference_commands() { return kRecords; }

}  // namespace voru
