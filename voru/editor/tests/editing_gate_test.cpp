// Every editing operation the editor offers, run under each editing restriction: a
// refused one leaves the document's bytes as they were, an admitted one edits, and
// lifting the restriction lets each one work again. The operations are read from the
// editor's headers, so that a new one must join the table (or the list of
// operations that change nothing) for this test to pass.

#include "docx/body/block_text.hpp"
#include "docx/body/run_helpers.hpp"
#include "docx/format/style_edit.hpp"
#include "docx/review/comments.hpp"
#include "docx/sections/header_footer.hpp"
#include "docx/sections/watermark.hpp"
#include "platform/text_system.hpp"
#include "voru/editor/core/form_filling.hpp"
#include "voru/editor/core/protection.hpp"
#include "voru/editor/format/borders/paragraph_borders_commands.hpp"
#include "voru/editor/format/characters/autocorrect.hpp"
#include "voru/editor/format/characters/change_case.hpp"
#include "voru/editor/format/characters/character_format.hpp"
#include "voru/editor/format/paragraphs/block_sort.hpp"
#include "voru/editor/format/paragraphs/drop_cap_commands.hpp"
#include "voru/editor/format/paragraphs/outline_commands.hpp"
#include "voru/editor/format/paragraphs/paragraph_settings.hpp"
#include "voru/editor/format/paragraphs/ruler_edits.hpp"
#include "voru/editor/format/paragraphs/ruler_tabs.hpp"
#include "voru/editor/format/paragraphs/spacing_edits.hpp"
#include "voru/editor/format/styles/style_choice.hpp"
#include "voru/editor/format/styles/style_edits.hpp"
#include "voru/editor/format/styles/template_styles.hpp"
#include "voru/editor/lists/customise_list.hpp"
#include "voru/editor/lists/list_change.hpp"
#include "voru/editor/lists/list_commands.hpp"
#include "voru/editor/lists/numbering_check.hpp"
#include "voru/editor/lists/numbering_values.hpp"
#include "voru/editor/lists/tests/list_test_support.hpp"
#include "voru/editor/objects/alt_text_commands.hpp"
#include "voru/editor/objects/building_block_commands.hpp"
#include "voru/editor/objects/cover_page_commands.hpp"
#include "voru/editor/objects/form_objects.hpp"
#include "voru/editor/objects/inserted_fields.hpp"
#include "voru/editor/objects/inserted_files.hpp"
#include "voru/editor/objects/picture_commands.hpp"
#include "voru/editor/objects/properties_commands.hpp"
#include "voru/editor/pages/hyphenation.hpp"
#include "voru/editor/pages/note_commands.hpp"
#include "voru/editor/pages/page_colour.hpp"
#include "voru/editor/pages/page_number_presets.hpp"
#include "voru/editor/pages/section_commands.hpp"
#include "voru/editor/pages/section_layout_commands.hpp"
#include "voru/editor/references/citations/citation_commands.hpp"
#include "voru/editor/references/citations/source_commands.hpp"
#include "voru/editor/references/fields/caption_commands.hpp"
#include "voru/editor/references/fields/field_commands.hpp"
#include "voru/editor/references/generated_tables/authorities_commands.hpp"
#include "voru/editor/references/generated_tables/figure_tables_commands.hpp"
#include "voru/editor/references/generated_tables/index_commands.hpp"
#include "voru/editor/references/generated_tables/toc_commands.hpp"
#include "voru/editor/references/links/bookmark_commands.hpp"
#include "voru/editor/references/links/hyperlink_commands.hpp"
#include "voru/editor/references/links/link_insertion.hpp"
#include "voru/editor/review/change_review.hpp"
#include "voru/editor/review/comment_commands.hpp"
#include "voru/editor/review/document_inspection.hpp"
#include "voru/editor/review/text_replacement.hpp"
#include "voru/editor/tables/appearance/table_style_choice.hpp"
#include "voru/editor/tables/cells/cell_shading.hpp"
#include "voru/editor/tables/formula_result.hpp"
#include "voru/editor/tables/insert_table.hpp"
#include "voru/editor/tables/quick_tables.hpp"
#include "voru/editor/tables/table_editing.hpp"
#include "voru/editor/tables/table_text_conversion.hpp"
#include "voru/editor/tables/tests/table_fixtures.hpp"
#include "voru/editor/tests/editor_test_support.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <regex>
#include <set>
#include <sstream>

namespace voru {
namespace {

using docx::DocumentProtection;
using test::body_place;
using test::fixture_editor;

// The operations declared in the editor's headers: Editor's members that are not
// const, and the functions taking an Editor that they may change. The private
// detail/ headers hold what commands use after their check, not operations.
std::set<std::string> declared_operations() {
    // The path climbs from the fixture folder to the source tree, so the test needs the headers on
    // disk when it runs. If the folder is missing, the directory iterator throws and the test
    // fails instead of finding no operations.
    const std::filesystem::path editor_folder =
        std::filesystem::path(test::fixture_folder()).parent_path().parent_path().parent_path() / "voru" / "editor";
    // Comments are cut out first, so that a function mentioned in a line comment does not count as
    // declared.
    const std::regex comment(R"(//[^\n]*)");
    // Group 1 is the function's name and group 2 the const in front of Editor&. The Editor may
    // come after other parameters, as long as nothing between the opening bracket and it is a
    // semicolon, a brace or a closing bracket. The parameter also needs a name: "void
    // toggle_list(Editor& editor, bool numbered)" gives toggle_list with group 2 unmatched.
    const std::regex free_function(R"(\b(\w+)\((?:[^;{)]*?,\s*)?(const\s+)?Editor&\s+\w+)");
    // Group 1 is the name, group 2 the parameters and group 3 a const after them. The match has to
    // end in a semicolon or an opening brace, which tells a declaration from a call inside an
    // expression. For example, "void undo();" gives undo with group 3 unmatched, while "bool f()
    // const;" has it matched.
    const std::regex member(R"(\b(\w+)\(([^;{]*?)\)\s*(const)?\s*(?:;|\{))");
    std::set<std::string> names;
    // The search goes through all the folders below, so a header added in a new subfolder is
    // picked up without a change here.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(editor_folder)) {
        // The generic form uses forward slashes on every platform, which the folder checks below
        // depend on.
        const std::string path = entry.path().generic_string();
        if (entry.path().extension() != ".hpp" || path.find("/tests/") != std::string::npos ||
            path.find("/detail/") != std::string::npos)
            continue;
        std::stringstream text;
        // The whole file is copied into the stream at once. The temporary ifstream lives until the
        // end of this statement, which is long enough for its buffer to be read.
        text << std::ifstream(entry.path()).rdbuf();
        const std::string code = std::regex_replace(text.str(), comment, "");
        // A function that takes a const Editor& cannot change the editor through it and is left
        // out. Overloads share a name and fall together in the set, so one row in the table stands
        // for all of them.
        for (std::sregex_iterator it(code.begin(), code.end(), free_function), end; it != end; ++it)
            if (!(*it)[2].matched) names.insert((*it)[1]);
        // Member functions are looked for in editor.hpp alone; the other headers add just their
        // free functions.
        if (entry.path().filename() != "editor.hpp") continue;
        // The slice runs from the class's opening line to the first "private:" after it, so a
        // public member declared after a private section would not be seen. If the opening line is
        // reworded, start becomes npos and substr throws, which makes the test fail visibly.
        const std::size_t start = code.find("class Editor {");
        const std::string body = code.substr(start, code.find("private:", start) - start);
        for (std::sregex_iterator it(body.begin(), body.end(), member), end; it != end; ++it) {
            const std::string name = (*it)[1];
            // Const members leave the editor as it is. The name Editor stands for the constructors
            // and, since the pattern skips the tilde, the destructor too. The names open and
            // document are left out by hand.
            if ((*it)[3].matched || name == "Editor" || name == "open" || name == "document") continue;
            // The prefix keeps a member apart from a free function of the same name, and the names
            // in the table and in kNotEdits have to carry it as well.
            names.insert("Editor::" + name);
        }
    }
    return names;
}

// Operations that change no document: the check itself and the restriction's own
// switch, moving the caret, selecting, the clipboard's memory, reading aloud, the mail
// merge preview's text shown in the body, and the helpers commands call once they have
// been admitted.
const std::set<std::string> kNotEdits = {
    "Editor::begin_transaction",
    "Editor::begin_typing",
    "Editor::begin_form_typing",
    "stamp_authorship",
    "Editor::settings_changed",
    "Editor::parts_changed",
    "Editor::mark_saved",
    "Editor::show_body",
    "Editor::show_body_xml",
    "Editor::set_status",
    "Editor::clear_status",
    "Editor::take_status",
    "Editor::set_undo_caret",
    "Editor::replace_table_xml",
    "Editor::put_caret_in_cell",
    "admit_edit",
    "may_edit",
    "Editor::begin_form_fill",
    "begin_transaction_or_refusal",
    "set_document_protection",
    "Editor::set_caret",
    "Editor::select_all",
    "Editor::select_table_part",
    "select_word_at_caret",
    "Editor::select",
    "Editor::select_exactly",
    "Editor::select_cells",
    "Editor::place_selection",
    "Editor::fit_selection",
    "Editor::clear_selection",
    "Editor::jump_to",
    "Editor::jump_exactly_to",
    "Editor::compose",
    "Editor::end_composition",
    "Editor::keep_caret_x",
    "Editor::forget_caret_x",
    "go_to_change",
    "go_to_comment",
    "go_to_field",
    "go_to_heading",
    "go_to_note",
    "jump_caret",
    "Editor::remember_clipboard_text",
    "Editor::remember_copied_selection",
    "Editor::pick_up_format",
    "Editor::clear_clipboard_history",
    "Editor::set_find_whole_words",
    "Editor::toggle_read_aloud",
    "Editor::poll_read_aloud",
    "caret_outside_cells",
    "Editor::shift_selection",
    "edit_selected_paragraphs",
    "edit_ranges",
    "put_list_change",
    "go_to_bookmark",
    "table_edit_source",
    "numbering_check",
    // The editor's own state beside the document: its name and file, author, settings,
    // memo and mail merge.
    "Editor::saved_as",
    "Editor::rename_document",
    "Editor::set_author_name",
    "Editor::set_initials",
    "Editor::set_author_from_account",
    "Editor::drop_format_painter",
    "Editor::choose_border_line",
    "Editor::numbering_findings",
    "Editor::set_autosave",
    "Editor::set_autocorrect",
    "Editor::set_speech_program",
    "Editor::set_merge_document_type",
    "Editor::use_recipients",
    "Editor::sort_recipients",
    "Editor::tick_recipients_where",
    "Editor::tick_recipient",
    "Editor::tick_every_recipient",
    "Editor::match_merge_field",
    "Editor::preview_recipient",
    "Editor::keep_letter",
    "Editor::release_kept_letter",
    "Editor::swap_kept_letter",
    "Editor::leave_mail_merge",
    // Saving.
    "Editor::save_to_bytes",
    "Editor::save_with",
    // The writable document the editor's commands change once they have been admitted.
    "of",
    "body_at",
};

// The tag "Book" is the key by which the rows for citing and deleting a source, and the citation
// field in the update_bibliography row, refer to this source.
docx::Source book_source() {
    docx::Source source;
    source.tag = "Book";
    source.title = "A book";
    return source;
}

// The first bytes of a PNG file of that size, as far as telling its kind and size reads.
std::vector<std::uint8_t> png_header(std::uint8_t width, std::uint8_t height) {
    // Each size takes the last byte of a group of four, so 255 is the largest width or height this
    // can describe.
    return {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n',  0, 0, 0, 13,
            'I',  'H', 'D', 'R', 0,    0,    0,    width, 0, 0, 0, height};
}

// A fixed time for update_fields, so that what it writes does not depend on when the test runs.
constexpr docx::DateTime kGateNow{.year = 2031, .month = 3, .day = 4, .hour = 5, .minute = 6, .second = 7};

// The same page number for each block of the body, as the commands that build contents lists and
// indexes are given one page per block. The length is read at the time of the call, so a row asks
// for it after its preparation has added blocks. An update passes another number than the
// insertion did, such as 5 after 1, so that there is something to rewrite.
std::vector<std::uint32_t> pages_of(const Editor& editor, std::uint32_t page) {
    return std::vector<std::uint32_t>(editor.document().body.blocks.size(), page);
}

// The first body paragraph whose XML holds `marker`, with the character offset of
// the run holding it.
Place place_of(const Editor& editor, std::string_view marker) {
    const auto& blocks = editor.document().body.blocks;
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        // Tables and other blocks that are not paragraphs are passed over, so a marker inside a
        // table cell is not found.
        const docx::Paragraph* paragraph = blocks[b]->paragraph();
        if (!paragraph) continue;
        std::size_t at = 0;
        for (const docx::Run& run : paragraph->runs) {
            // The marker may be in the XML of the run itself, as for a drawing, or in the element
            // wrapped around it, as for a hyperlink, so both are searched.
            if (run.raw && run.raw->find(marker) != std::string::npos) return body_place(b, at);
            if (run.wrapper && run.wrapper->find(marker) != std::string::npos) return body_place(b, at);
            // The offset moves on after the check, so the place returned is the start of the run
            // that holds the marker. With runs of 5 and 3 characters ahead of it, that is offset
            // 8.
            at += docx::run_char_len(run);
        }
    }
    // ADD_FAILURE records the failure without leaving the function, so the caller still gets a
    // place to work with and the test goes on to the next check.
    ADD_FAILURE() << "no " << marker;
    return body_place(0, 0);
}

// The index of the first block that holds a table, so that a row does not depend on where the
// fixture has it. Without one, the failure is recorded and 0 is returned.
std::size_t first_table(const Editor& editor) {
    const auto& blocks = editor.document().body.blocks;
    for (std::size_t b = 0; b < blocks.size(); ++b)
        if (!blocks[b]->paragraph() && blocks[b]->element()->table) return b;
    ADD_FAILURE() << "no table";
    return 0;
}

void select_all_of(Editor& editor) { editor.select_all(); }
// The first four characters of the first block, for the rows that need a selection inside a single
// paragraph.
void select_word(Editor& editor) { test::select(editor, body_place(0, 0), body_place(0, 4)); }

// One row of the table. run_under opens the document, runs the preparation, sets the restriction
// and then runs the operation, comparing the saved bytes on either side of that last step. The
// rows below are written in the order of these members, and most of them stop after the fourth, so
// a new member belongs at the end and needs a default value.
struct Operation {
    // Spelt just as declared_operations builds it, "Editor::undo" for a member and "toggle_list"
    // for a free function. A different spelling fails the comparison in both directions.
    std::string name;
    // Decides which restrictions let the operation through: Comment passes under comments-only
    // protection and under tracked changes, Text under tracked changes alone, and the other kinds
    // under neither. Form filling is decided separately by fills_form.
    EditKind kind;
    // Called again for each run, so that no run starts from a document another run has edited.
    std::function<Editor()> open;
    // This has to change the saved bytes when nothing restricts it. A run that finds nothing to do
    // would look just like a refused one.
    std::function<void(Editor&)> run;
    // Run before the restriction is set: what the operation needs to act on.
    std::function<void(Editor&)> prepare = {};
    // Fills in a form: admitted under forms-only protection as well.
    bool fills_form = false;
};

// The name is taken by value and copied into the returned function, because that function is
// called long after this one has returned. The fixture is opened at that moment and not while the
// table is being built.
std::function<Editor()> fixture(std::string name) {
    return [name] { return fixture_editor(name); };
}

// Declared ahead of operations(), which adds both lists to the end of its own rows.
std::vector<Operation> table_operations();
std::vector<Operation> list_operations();

// The full table, built anew on each call. The functions shared by several rows come first; the
// ones that capture others do so by copy, so the rows stay valid after this function returns.
std::vector<Operation> operations() {
    const auto plain = fixture("plain.docx");
    const auto fields = fixture("fields.docx");
    const auto review = fixture("review.docx");
    const auto sections = fixture("sections.docx");
    const auto pictures = fixture("pictures.docx");
    // The sole cell is also the last one, so Tab adds a row. In a larger table Tab from the first
    // cell would merely move the selection, and the tab_in_table row would change nothing.
    const auto one_cell = [] { return test::editor_of(test::table(test::row(test::cell(test::para("a"))))); };
    // Text marks the edits that can be recorded as tracked changes. The test expects such an
    // operation to leave additional marks when tracking is forced, so a row may not use it for a
    // command that writes none.
    const auto text = EditKind::Text;
    const auto other = EditKind::Untracked;
    // Selects a floating picture. The picture takes up one character position, so a selection from
    // its offset to the next covers it and nothing else.
    const auto floating = [](Editor& editor) {
        const Place at = place_of(editor, "<wp:anchor");
        test::select(editor, at, Place{at.cell, {at.pos.block, at.pos.at + 1}});
    };
    // Keeps the selected word as a building block, which gives the insert and delete rows an entry
    // of that name to act on.
    const auto save_kept_block = [](Editor& editor) { select_word(editor), (void)save_building_block(editor, "Kept", true); };
    // The box is put straight into the document, not through a command, and the caret then goes in
    // front of it. ASSERT_TRUE returns from the lambda if the insertion fails, which is allowed
    // because the lambda returns nothing.
    const auto check_box_at_start = [](Editor& editor) {
        ASSERT_TRUE(docx::insert_check_box(test::EditorInternals::document(editor), 0, 0));
        editor.set_caret(body_place(0, 0), false);
    };
    // A paragraph whose text "Filled" sits inside a plain text control. The form rows put the
    // caret at offset 3, between the second "l" and its neighbour, so that typing and deleting
    // happen within the control.
    const auto text_control = [] {
        return test::editor_of(R"(<w:p><w:sdt><w:sdtPr><w:text/></w:sdtPr><w:sdtContent><w:r><w:t>Filled</w:t></w:r>)"
                               R"(</w:sdtContent></w:sdt></w:p>)");
    };
    // Leaves the caret after the space, with the misspelt word at characters 3 to 6. Both the
    // autocorrect row and the replace_text_range row count on these positions.
    const auto typed_misspelling = [](Editor& editor) {
        editor.set_caret(body_place(0, 0), false);
        (void)editor.insert_text("so teh ");
    };
    // The index is inserted before the entry is marked, so it cannot contain that entry yet, and
    // update_index has something to add.
    const auto indices = [](Editor& editor) {
        insert_index(editor, pages_of(editor, 1));
        select_word(editor);
        mark_index_entry(editor, {.main = "Entry"}, false);
    };
    // Each row selects what it needs for itself, since a newly opened document has no selection
    // made for it. Where a command would otherwise find nothing to do, the fifth value sets that
    // up: undo needs a typed "seed", redo needs that typing undone, and clear_formatting needs
    // bold text to clear. The preparation comes before the restriction, so it may use ordinary
    // commands.
    std::vector<Operation> all{
        {"Editor::insert_text", text, plain, [](Editor& e) { (void)e.insert_text("typed"); }},
        {"Editor::delete_at_caret", text, plain,
         [](Editor& e) { e.set_caret(body_place(0, 2), false), (void)e.delete_at_caret(false, false); }},
        {"Editor::delete_selection", text, plain, [](Editor& e) { select_word(e), (void)e.delete_selection(); }},
        {"Editor::split_paragraph", other, plain,
         [](Editor& e) { e.set_caret(body_place(0, 2), false), (void)e.split_paragraph(); }},
        {"Editor::paste_text", text, plain, [](Editor& e) { (void)e.paste_text("pasted"); }},
        {"Editor::apply_heading_style", other, plain, [](Editor& e) { e.apply_heading_style(3); }},
        {"Editor::apply_paragraph_style", other, plain,
         [](Editor& e) { e.apply_paragraph_style("Heading1", "Title"); }},
        {"Editor::new_style_from_selection", other, plain, [](Editor& e) { e.new_style_from_selection("Mine"); }},
        {"Editor::clear_paragraph_style", other, plain, [](Editor& e) { e.clear_paragraph_style(); }},
        {"Editor::apply_run_format", other, plain,
         [](Editor& e) {
             select_all_of(e), e.apply_run_format({docx::RunFormatChange::Toggle{docx::RunToggle::Bold, true}});
         }},
        {"Editor::toggle_run_flag", other, plain,
         [](Editor& e) { select_all_of(e), e.toggle_run_flag(docx::RunToggle::Italic); }},
        {"Editor::toggle_run_element", other, plain,
         [](Editor& e) { select_all_of(e), e.toggle_run_element("w:caps"); }},
        {"set_run_element", other, plain, [](Editor& e) { select_all_of(e), set_run_element(e, "w:caps", true); }},
        {"set_character_spacing", other, plain, [](Editor& e) { select_all_of(e), set_character_spacing(e, 2); }},
        {"apply_character_style", other, plain,
         [](Editor& e) { select_all_of(e), apply_character_style(e, "Emphasis"); }},
        {"Editor::toggle_underline", other, plain, [](Editor& e) { select_all_of(e), e.toggle_underline(); }},
        {"sort_selected_blocks", other, plain, [](Editor& e) { select_all_of(e), sort_selected_blocks(e, true); }},
        {"Editor::step_font_size", other, plain, [](Editor& e) { select_all_of(e), e.step_font_size(true); }},
        {"Editor::clear_formatting", other, plain, [](Editor& e) { select_all_of(e), e.clear_formatting(); },
         [](Editor& e) { select_all_of(e), e.toggle_run_flag(docx::RunToggle::Bold); }},
        {"Editor::set_alignment", other, plain, [](Editor& e) { select_all_of(e), e.set_alignment(1); }},
        {"Editor::set_line_spacing_single", other, plain,
         [](Editor& e) { select_all_of(e), e.set_line_spacing_single(); },
         [](Editor& e) { select_all_of(e), e.set_line_spacing_double(); }},
        {"Editor::set_line_spacing_one_and_half", other, plain,
         [](Editor& e) { select_all_of(e), e.set_line_spacing_one_and_half(); }},
        {"Editor::set_line_spacing_double", other, plain,
         [](Editor& e) { select_all_of(e), e.set_line_spacing_double(); }},
        {"Editor::toggle_space_before", other, plain, [](Editor& e) { select_all_of(e), e.toggle_space_before(); }},
        {"Editor::tab_in_table", other, one_cell,
         [](Editor& e) { e.set_caret(test::cell_place(0, 0, 0, 0, 0), false), e.tab_in_table(true); }},
        {"Editor::delete_table", other, fixture("tables.docx"),
         [](Editor& e) { e.set_caret(test::cell_place(first_table(e), 0, 0, 0, 0), false), e.delete_table(); }},
        {"Editor::undo", other, plain, [](Editor& e) { e.undo(); }, [](Editor& e) { (void)e.insert_text("seed"); }},
        {"Editor::redo", other, plain, [](Editor& e) { e.redo(); },
         [](Editor& e) { (void)e.insert_text("seed"), e.undo(); }},
        {"Editor::take_back_step", other, plain, [](Editor& e) { e.take_back_step(); },
         [](Editor& e) { (void)e.insert_text("seed"); }},
        {"apply_default_shading", other, plain, [](Editor& e) { select_all_of(e), apply_default_shading(e); }},
        {"apply_drop_cap", other, plain,
         [](Editor& e) { e.set_caret(body_place(2, 0), false), apply_drop_cap(e, 1, 3); }},
        {"apply_borders_and_shading", other, plain,
         [](Editor& e) {
             // The choice starts from the editor's current border line and then switches the top
             // side on. The fill is passed in the same call, so the row covers borders and shading
             // together.
             BordersChoice choice;
             choice.line = e.border_line();
             choice.toggle(ParagraphBorderSide::Top);
             select_all_of(e), apply_borders_and_shading(e, choice, std::optional<std::string>("FFFF00"));
         }},
        {"modify_style", other, plain,
         [](Editor& e) {
             // Starting from the style's present look means that the size is all the edit alters.
             StyleLook look = style_look(e.document().styles, "Heading1");
             look.size = 30;
             modify_style(e, "Heading1", look);
         }},
        {"update_style_from_selection", other, plain,
         [](Editor& e) { e.set_caret(body_place(4, 2), false), update_style_from_selection(e, "Normal"); }},
        {"delete_document_style", other, plain, [](Editor& e) { delete_document_style(e, "Mine"); },
         [](Editor& e) { select_word(e), e.new_style_from_selection("Mine"); }},
        {"clear_paragraph_direct_formatting", other, plain,
         [](Editor& e) { select_all_of(e), clear_paragraph_direct_formatting(e); }},
        {"remove_all_comments", EditKind::Comment, review, [](Editor& e) { remove_all_comments(e); }},
        {"accept_all_changes", EditKind::Review, review, [](Editor& e) { accept_all_changes(e); }},
        {"remove_hidden_text", text, [] { return test::editor_of(test::formatted_para("<w:vanish/>", "secret")); },
         [](Editor& e) { remove_hidden_text(e); }},
        {"remove_header_footer_references", other, sections, [](Editor& e) { remove_header_footer_references(e); }},
        {"apply_paragraph_border_preset", other, plain,
         [](Editor& e) { apply_paragraph_border_preset(e, BorderOption::All, e.border_line()); }},
        {"apply_ruler_indent_drag", other, plain,
         [](Editor& e) { apply_ruler_indent_drag({.scale = 1.0F, .text_width = 400.0F}, e, 0, 36.0F); }},
        {"apply_watermark", other, plain,
         [](Editor& e) { apply_watermark(e, docx::WatermarkSpec::for_text("DRAFT")); }},
        {"remove_watermarks", other, plain, [](Editor& e) { remove_watermarks(e); },
         [](Editor& e) { apply_watermark(e, docx::WatermarkSpec::for_text("DRAFT")); }},
        {"insert_cover_page", other, plain, [](Editor& e) { insert_cover_page(e, CoverDesign::Banded, "1 May 2031"); }},
        {"remove_cover_page", other, plain, [](Editor& e) { remove_cover_page(e); },
         [](Editor& e) { insert_cover_page(e, CoverDesign::Simple, "1 May 2031"); }},
        {"insert_signature_line", other, plain,
         [](Editor& e) {
             insert_signature_line(e, {"Signer", "", ""});
         }},
        {"toggle_check_box", other, plain, [](Editor& e) { toggle_check_box(e); }, check_box_at_start, true},
        {"type_in_form",
         other,
         text_control,
         [](Editor& e) { e.set_caret(body_place(0, 3), false), (void)type_in_form(e, "x"); },
         {},
         true},
        {"delete_in_form",
         other,
         text_control,
         [](Editor& e) { e.set_caret(body_place(0, 3), false), (void)delete_in_form(e, false, false); },
         {},
         true},
        {"set_check_box_symbols", other, plain,
         [](Editor& e) {
             // Replaces just the symbol of an unchecked box; the rest keeps its default values.
             docx::CheckBoxSymbols symbols;
             symbols.unchecked = U'\u25A1';
             set_check_box_symbols(e, symbols);
         },
         check_box_at_start},
        {"insert_text_box", other, plain, [](Editor& e) { insert_text_box(e, "Boxed"); }},
        {"set_selected_text_box_text", other, pictures,
         [](Editor& e) {
             // The text box is found by its marker, and like a picture it takes one character
             // position, so the selection covers just the box whose text is to be set.
             const Place at = place_of(e, "<wps:txbx");
             test::select(e, at, Place{at.cell, {at.pos.block, at.pos.at + 1}});
             set_selected_text_box_text(e, "New words");
         }},
        {"import_template_styles", other, plain,
         [](Editor& e) { (void)import_template_styles(e, fixture_editor("lists.docx").document()); }},
        {"restore_styles", other, plain,
         [](Editor& e) { restore_styles(e, docx::styles_xml(fixture_editor("lists.docx").document())); }},
        {"autocorrect_at_caret", text, plain, [](Editor& e) { autocorrect_at_caret(e, true); }, typed_misspelling},
        {"replace_text_range", text, plain,
         [](Editor& e) {
             // Block 0 outside any cell, characters 3 to 6 of "so teh ", which is the misspelt
             // word. Both spellings have three letters, so the position after the space is still
             // 7.
             replace_text_range(e, {std::nullopt, 0}, 3, 6, "the", 7);
         },
         typed_misspelling},
        {"change_case", other, plain, [](Editor& e) { select_all_of(e), change_case(e, "upper"); }},
        {"cycle_change_case", other, plain, [](Editor& e) { select_word(e), cycle_change_case(e); }},
        {"set_outline_level", other, plain, [](Editor& e) { set_outline_level(e, 2); }},
        {"promote_or_demote", other, plain, [](Editor& e) { promote_or_demote(e, false); }},
        {"move_paragraph", other, plain, [](Editor& e) { move_paragraph(e, false, false); }},
        {"ensure_header_footer", other, plain,
         [](Editor& e) { (void)ensure_header_footer(e, false, docx::HeaderFooterKind::Default); }},
        {"remove_header_footer_reference", other, sections,
         [](Editor& e) { remove_header_footer_reference(e, false, docx::HeaderFooterKind::Default); }},
        {"set_header_footer_text", other, sections,
         [](Editor& e) {
             const auto id = docx::section_header_ref(section_properties_at_caret(e), false,
                                                      docx::HeaderFooterKind::Default);
             // The id is dereferenced below, so a section without this header ends the run here.
             // The bytes then stay the same and the check that the operation edits fails as well.
             ASSERT_TRUE(id);
             (void)set_header_footer_text(e, *id, "New header");
         }},
        {"set_line_numbering", other, plain, [](Editor& e) { set_line_numbering(e, LineNumbering{}); }},
        {"apply_page_number_preset", other, plain,
         [](Editor& e) { apply_page_number_preset(e, page_number_presets().back()); }},
        {"write_ruler_tab_stops", other, plain,
         [](Editor& e) { select_word(e), write_ruler_tab_stops(e, {docx::TabStop{.position = 72}}); }},
        {"apply_style_to_selected_paragraphs", other, plain,
         [](Editor& e) { select_word(e), apply_style_to_selected_paragraphs(e, "Heading2"); }},
        {"insert_new_table", other, plain, [](Editor& e) { select_word(e), insert_new_table(e, 2, 2); }},
        {"toggle_suppress_line_numbers", other, plain, [](Editor& e) { toggle_suppress_line_numbers(e); }},
        {"edit_caret_section", other, sections,
         [](Editor& e) {
             // The function is given the section's XML as text and returns the text to put in its
             // place.
             edit_caret_section(e, [](std::string_view s) { return docx::set_section_columns(s, 2, true); });
         }},
        {"set_caret_section_page_setup", other, sections,
         [](Editor& e) { set_caret_section_page_setup(e, {.top = 720, .width = 8000, .height = 9000}); }},
        {"set_caret_section_title_page", other, plain, [](Editor& e) { set_caret_section_title_page(e, true); }},
        {"insert_section_break_at_caret", other, sections,
         [](Editor& e) { insert_section_break_at_caret(e, docx::SectionBreak::Continuous); }},
        {"remove_section_break_after_caret", other, sections, [](Editor& e) { remove_section_break_after_caret(e); }},
        {"toggle_track_changes", other, plain, [](Editor& e) { toggle_track_changes(e); }},
        {"save_document_properties", other, plain,
         [](Editor& e) {
             // The stored values are read first, so the title is the one property that differs
             // when they are written back.
             docx::DocumentProperties values = docx::properties(e.document().package);
             values.title = "Another title";
             save_document_properties(e, values);
         }},
        {"upgrade_compatibility_mode", other, [] { return test::editor_of(test::para("a"), ""); },
         [](Editor& e) { upgrade_compatibility_mode(e); }},
        {"insert_note", other, plain, [](Editor& e) { insert_note(e, docx::NoteKind::Footnote, "A note."); }},
        {"insert_simple_field", other, plain, [](Editor& e) { insert_simple_field(e, "DATE", "%Y"); }},
        {"insert_field_shortcut", other, plain, [](Editor& e) { insert_field_shortcut(e, kDateField); }},
        {"insert_page_field", other, plain,
         [](Editor& e) {
             // The session is built on the text system and declared after it, so it is destroyed
             // first. Keep the two in this order.
             platform::TextSystem text;
             LayoutSession session{text};
             insert_page_field(e, session);
         }},
        {"insert_document_property_field", other, plain, [](Editor& e) { insert_document_property_field(e, 0); }},
        {"insert_text_from_file", other, plain,
         [](Editor& e) { insert_text_from_file(e, test::package_bytes(test::para("From a file"))); }},
        {"save_building_block", other, plain,
         [](Editor& e) { select_word(e), (void)save_building_block(e, "Kept", true); }},
        {"insert_building_block", other, plain,
         [](Editor& e) { insert_building_block(e, "Kept", docx::BuildingBlockGallery::AutoText); }, save_kept_block},
        {"delete_building_block", other, plain,
         [](Editor& e) { delete_building_block(e, "Kept", docx::BuildingBlockGallery::AutoText); }, save_kept_block},
        {"write_paragraph_settings", other, plain,
         [](Editor& e) {
             select_all_of(e), write_paragraph_settings(e, {.indents = ParagraphIndents{.left = 720}, .before = 120,
                                                             .after = 0, .line = 2.0F, .flags = {true}});
         }},
        {"set_caret_section_page_borders", other, plain,
         [](Editor& e) { set_caret_section_page_borders(e, docx::PageBorders{}); }},
        {"set_even_and_odd_pages", other, plain, [](Editor& e) { set_even_and_odd_pages(e, true); }},
        {"set_hyphenation", other, plain,
         [](Editor& e) { set_hyphenation(e, docx::HyphenationSettings{.automatic = true, .consecutive_limit = 2}); }},
        {"set_page_colour", other, plain, [](Editor& e) { set_page_colour(e, "FFF2CC"); }},
        {"write_spacing_band", other, plain, [](Editor& e) { (void)write_spacing_band(e, 0, SpacingBand::After, 12); }},
        {"make_picture_inline", other, pictures, [=](Editor& e) { floating(e), make_picture_inline(e); }},
        {"rewrite_picture", other, pictures,
         [=](Editor& e) {
             // A space added after the picture's XML is enough to make the saved bytes differ
             // while the picture itself stays as it was.
             floating(e), rewrite_picture(e, [](std::string_view xml) { return std::string(xml) + " "; });
         }},
        {"set_drawing_alt_text", other, pictures, [=](Editor& e) { floating(e), set_drawing_alt_text(e, "Seen", {}); }},
        {"set_table_alt_text", other, one_cell,
         [](Editor& e) { e.set_caret(test::cell_place(0, 0, 0, 0, 0), false), set_table_alt_text(e, "Data"); }},
        {"add_bookmark", other, plain, [](Editor& e) { select_word(e), add_bookmark(e, "Mark"); }},
        {"delete_bookmark", other, plain, [](Editor& e) { delete_bookmark(e, "Mark"); },
         [](Editor& e) { select_word(e), add_bookmark(e, "Mark"); }},
        {"insert_cross_reference", other, plain, [](Editor& e) { insert_cross_reference(e, "Mark", false, {}); },
         [](Editor& e) { select_word(e), add_bookmark(e, "Mark"); }},
        {"insert_caption", other, plain, [](Editor& e) { insert_caption(e, "Figure", "A", false); }},
        {"delete_note", other, plain, [](Editor& e) { delete_note(e, docx::NoteKind::Footnote, 1); },
         [](Editor& e) { insert_note(e, docx::NoteKind::Footnote, "A note."); }},
        {"post_comment", EditKind::Comment, plain, [](Editor& e) { select_word(e), post_comment(e, "Said"); }},
        {"reply_to_comment", EditKind::Comment, plain,
         [](Editor& e) { reply_to_comment(e, docx::comments(e.document()).at(0).id, "Answered"); },
         [](Editor& e) { select_word(e), post_comment(e, "Said"); }},
        {"set_comment_resolved", EditKind::Comment, plain,
         [](Editor& e) { set_comment_resolved(e, docx::comments(e.document()).at(0).id, true); },
         [](Editor& e) { select_word(e), post_comment(e, "Said"); }},
        {"set_picture_wrapping", other, pictures,
         [=](Editor& e) { floating(e), set_picture_wrapping(e, docx::TextWrap::Tight); }},
        {"set_picture_position", other, pictures,
         [=](Editor& e) {
             floating(e), set_picture_position(e, docx::DrawingAlignH::Right, docx::DrawingAlignV::Bottom);
         }},
        {"insert_toc", other, plain, [](Editor& e) { insert_toc(e, pages_of(e, 1)); }},
        {"insert_toc_from_gallery", other, plain, [](Editor& e) { insert_toc_from_gallery(e, pages_of(e, 1), 2); }},
        {"update_toc", other, fields, [](Editor& e) { update_toc(e, pages_of(e, 7)); }},
        {"remove_toc", other, fields, [](Editor& e) { remove_toc(e); }},
        {"update_fields", other, fields, [](Editor& e) { update_fields(e, pages_of(e, 7), false, kGateNow); }},
        {"set_fields_locked", other, fields, [](Editor& e) { select_all_of(e), set_fields_locked(e, true); }},
        {"unlink_fields", other, fields, [](Editor& e) { select_all_of(e), unlink_fields(e); }},
        {"remove_hyperlink", other, fields,
         [](Editor& e) {
             // One character past the start of the link's run, so that the caret stands within the
             // link and not at its edge.
             const Place at = place_of(e, "<w:hyperlink");
             e.set_caret(Place{at.cell, {at.pos.block, at.pos.at + 1}}, false), remove_hyperlink(e);
         }},
        {"insert_external_link", other, plain,
         [](Editor& e) { e.set_caret(body_place(0, 0), false), insert_external_link(e, "example.com", "Site"); }},
        {"insert_bookmark_link", other, plain,
         [](Editor& e) { e.set_caret(body_place(0, 0), false), insert_bookmark_link(e, "mark", ""); }},
        {"mark_index_entry", other, plain,
         [](Editor& e) { select_word(e), mark_index_entry(e, {.main = "Entry"}, false); }},
        {"insert_index", other, plain, [](Editor& e) { insert_index(e, pages_of(e, 1)); },
         [](Editor& e) { select_word(e), mark_index_entry(e, {.main = "Entry"}, false); }},
        {"update_index", other, plain, [](Editor& e) { update_index(e, pages_of(e, 5)); }, indices},
        {"mark_citation", other, plain,
         [](Editor& e) {
             select_word(e), mark_citation(e, {.long_citation = "Roe v. Wade", .short_citation = "Roe"}, false);
         }},
        {"insert_table_of_authorities", other, plain, [](Editor& e) { insert_table_of_authorities(e, pages_of(e, 1)); },
         [](Editor& e) {
             // The table of authorities is made from marked citations, so one is marked before it
             // is inserted.
             select_word(e), mark_citation(e, {.long_citation = "Roe v. Wade", .short_citation = "Roe"}, false);
         }},
        {"update_tables_of_authorities", other, plain,
         [](Editor& e) { update_tables_of_authorities(e, pages_of(e, 5)); },
         [](Editor& e) {
             select_word(e), mark_citation(e, {.long_citation = "Roe v. Wade", .short_citation = "Roe"}, false);
             // The table is built with page 1 and the run updates it with page 5, which gives the
             // update a difference to write.
             insert_table_of_authorities(e, pages_of(e, 1));
         }},
        {"insert_table_of_figures", other, fields,
         [](Editor& e) { insert_table_of_figures(e, "Figure", pages_of(e, 1)); }},
        {"update_tables_of_figures", other, fields, [](Editor& e) { update_tables_of_figures(e, pages_of(e, 5)); },
         [](Editor& e) { insert_table_of_figures(e, "Figure", pages_of(e, 1)); }},
        {"insert_bibliography", other, plain, [](Editor& e) { insert_bibliography(e, 1); }},
        {"set_citation_style", other, plain, [](Editor& e) { set_citation_style(e, docx::CitationStyle::MLA); }},
        {"add_source", other, plain, [](Editor& e) { (void)add_source(e, book_source()); }},
        {"cite_source", other, plain,
         [](Editor& e) { e.set_caret(body_place(0, 0), false), cite_source(e, "Book", ""); },
         [](Editor& e) { (void)add_source(e, book_source()); }},
        {"delete_source", other, plain, [](Editor& e) { delete_source(e, "Book"); },
         [](Editor& e) { (void)add_source(e, book_source()); }},
        {"update_bibliography", other, [] { return test::editor_of(test::field_paragraph("CITATION Book \\l 3081")); },
         [](Editor& e) { update_bibliography(e); }, [](Editor& e) { (void)add_source(e, book_source()); }},
        {"replace_matches", text, plain,
         [](Editor& e) {
             // The selected word itself becomes the text to search for, so there is at least one
             // match whatever the fixture says.
             select_word(e);
             // The vector of flags passed along with the matches has to be of the same length, one
             // flag to a match.
             const std::vector<FindMatch> matches = e.find_text(e.selected_text(), true);
             (void)replace_matches(e, matches, std::vector<bool>(matches.size(), false), "Replaced");
         }},
        {"apply_format_painter", other, plain, [](Editor& e) { (void)apply_format_painter(e); },
         [](Editor& e) {
             // The format is picked up from a word just made bold, and the selection then moves to
             // another paragraph. Left on the same word, the painter would apply bold to text that
             // already has it.
             select_word(e), e.toggle_run_flag(docx::RunToggle::Bold), e.pick_up_format();
             test::select(e, body_place(2, 0), body_place(2, 3));
         }},
        {"replace_picture_run", other, pictures,
         [](Editor& e) {
             const Place at = place_of(e, "<wp:anchor");
             // The run's XML is read, given a new anchor offset and written back to the same
             // place. If there is no object there, an empty text goes on in its stead, since the
             // optional is never dereferenced.
             const std::optional<std::string> xml = e.document().body.object_run_xml(at.pos.block, at.pos.at);
             (void)replace_picture_run(e, at, docx::drawing_set_anchor_offset(xml.value_or(""), 12345, 23456));
         }},
        {"insert_picture_at_caret", other, plain,
         [](Editor& e) { e.set_caret(body_place(0, 0), false), (void)insert_picture_at_caret(e, png_header(2, 2)); }},
        {"delete_comment", EditKind::Comment, review, [](Editor& e) { delete_comment(e, "0"); }},
        {"resolve_changes", EditKind::Review, review,
         [](Editor& e) {
             // The paragraph is found by its insertion mark, so the row does not depend on the
             // block number in the fixture.
             resolve_changes(e, ChangeSelector{place_of(e, "<w:ins ").pos.block, std::nullopt}, true);
         }},
        {"resolve_change_in_paragraph", EditKind::Review, review,
         [](Editor& e) { e.set_caret(place_of(e, "<w:ins "), false), resolve_change_in_paragraph(e, true); }},
    };
    // The rows are moved out of the returned list, which is a temporary that lasts as long as the
    // loop and is not needed afterwards.
    for (Operation& operation : table_operations()) all.push_back(std::move(operation));
    for (Operation& operation : list_operations()) all.push_back(std::move(operation));
    return all;
}

// The table commands, on a table of three rows by three cells (or one made for the
// command) with the caret or a cell range in it.
std::vector<Operation> table_operations() {
    const auto other = EditKind::Untracked;
    // The fixture has to hold the text "a1", which the run_table_edit row below looks for and
    // replaces.
    const auto grid = [] { return test::table_editor(test::table_fixture("regular").table); };
    // Two rows of different heights, 400 and 800, because rows that are already equal would give
    // distribute_table_rows nothing to change.
    const auto heights = [] {
        return test::table_editor(test::grid_table(
            1, R"(<w:tr><w:trPr><w:trHeight w:val="400"/></w:trPr>)" + test::tc("", "a") + "</w:tr>" +
                   R"(<w:tr><w:trPr><w:trHeight w:val="800"/></w:trPr>)" + test::tc("", "b") + "</w:tr>"));
    };
    // A single column holding 1, 2 and an empty cell. With the caret in the empty third row,
    // "=SUM(ABOVE)" adds 1 and 2 and has 3 to insert. That result is inserted text, so its row is
    // of the kind Text, unlike the other table commands here.
    const auto numbers = [] {
        return test::table_editor(
            test::grid_table(1, test::row(test::tc("", "1")) + test::row(test::tc("", "2")) + test::row(test::tc("", ""))));
    };
    // The middle cell of the three by three table, row 1 and cell 1. It has neighbours on all
    // sides, so deleting its row or column leaves a table behind, and inserting or splitting works
    // away from the edges.
    const auto in_cell = [](Editor& e) { test::target_cells(e, {1, 1}); };
    // The first two cells of the top row as a range, since merging needs more than one cell.
    const auto two_cells = [](Editor& e) { test::target_cells(e, {0, 0}, docx::CellPos{0, 1}); };
    // Each row of this list targets its cells before the command, inside the run itself. No row
    // needs a separate preparation, since the documents are made with what the commands act on.
    return {
        {"insert_table_row_above", other, grid, [=](Editor& e) { in_cell(e), insert_table_row_above(e); }},
        {"insert_table_row_below", other, grid, [=](Editor& e) { in_cell(e), insert_table_row_below(e); }},
        {"insert_table_column", other, grid, [=](Editor& e) { in_cell(e), insert_table_column(e, ColumnSide::Left); }},
        {"distribute_table_rows", other, heights,
         [](Editor& e) { test::target_cells(e, {0, 0}), distribute_table_rows(e); }},
        {"distribute_table_columns", other, grid, [=](Editor& e) { in_cell(e), distribute_table_columns(e); }},
        {"delete_table_row", other, grid, [=](Editor& e) { in_cell(e), delete_table_row(e); }},
        {"delete_table_column", other, grid, [=](Editor& e) { in_cell(e), delete_table_column(e); }},
        {"delete_table_cells", other, grid, [=](Editor& e) { in_cell(e), delete_table_cells(e, CellShift::Left); }},
        {"merge_table_cells", other, grid, [=](Editor& e) { two_cells(e), merge_table_cells(e); }},
        {"autofit_table", other, grid, [=](Editor& e) { in_cell(e), autofit_table(e, TableFit::Window); }},
        {"set_row_height", other, grid, [=](Editor& e) { in_cell(e), set_row_height(e, 500, true); }},
        {"set_column_width", other, grid, [=](Editor& e) { in_cell(e), set_column_width(e, 1500); }},
        {"set_table_cell_margins", other, grid,
         [=](Editor& e) { in_cell(e), set_table_cell_margins(e, {0.1F, 0.2F, 0.1F, 0.2F}); }},
        {"sort_table_rows", other, grid, [=](Editor& e) { in_cell(e), sort_table_rows(e, 0, true, false); }},
        {"split_table_cells", other, grid, [=](Editor& e) { in_cell(e), split_table_cells(e); }},
        {"split_table", other, grid, [=](Editor& e) { in_cell(e), split_table(e); }},
        {"set_cell_vertical_alignment", other, grid,
         [=](Editor& e) { in_cell(e), set_cell_vertical_alignment(e, "center"); }},
        {"toggle_repeat_header_row", other, grid, [=](Editor& e) { in_cell(e), toggle_repeat_header_row(e); }},
        {"set_table_borders", other, grid, [=](Editor& e) { in_cell(e), set_table_borders(e, BorderOption::All); }},
        {"set_cell_border_side", other, grid,
         [=](Editor& e) { in_cell(e), set_cell_border_side(e, TableBorderSide::Top, CellBorderLine{}); }},
        {"apply_table_border_option", other, grid,
         [=](Editor& e) { in_cell(e), apply_table_border_option(e, BorderOption::Outside); }},
        {"set_cell_text_direction", other, grid, [=](Editor& e) { in_cell(e), set_cell_text_direction(e, "tbRl"); }},
        {"cycle_cell_text_direction", other, grid, [=](Editor& e) { in_cell(e), cycle_cell_text_direction(e); }},
        {"set_table_look", other, grid,
         [=](Editor& e) { in_cell(e), set_table_look(e, docx::TableLook{.first_row = false}); }},
        {"flip_table_look_option", other, grid,
         [=](Editor& e) { in_cell(e), flip_table_look_option(e, TableLookOption::HeaderRow); }},
        {"choose_table_style", other, grid, [=](Editor& e) { in_cell(e), choose_table_style(e, "GridTable4-Accent1"); }},
        {"shade_table_cells", other, grid, [=](Editor& e) { in_cell(e), shade_table_cells(e, "FF0000"); }},
        {"run_table_edit", other, grid,
         [=](Editor& e) {
             // The callback gets the table's XML and the targeted cells, and returns the new XML
             // with the row and cell for the caret, here the ones it started from. The return type
             // also allows a string in place of an edit, for a refusal.
             in_cell(e), run_table_edit(e, [](std::string_view xml, const TableTarget& target) {
                 std::string renamed(xml);
                 // Replaces the first "a1" with text of the same length. If the fixture lost that
                 // text, find would give npos and replace would throw, so the row could not pass
                 // unnoticed.
                 renamed.replace(renamed.find("a1"), 2, "z1");
                 return std::expected<TableEdit, std::string>(TableEdit{renamed, target.start_row, target.start_cell});
             });
         }},
        {"insert_formula_result", EditKind::Text, numbers,
         [](Editor& e) { test::target_cells(e, {2, 0}), insert_formula_result(e, "=SUM(ABOVE)"); }},
        {"insert_quick_table", other, grid, [=](Editor& e) { in_cell(e), insert_quick_table(e, "calendar"); }},
        {"convert_table_to_text", other, grid, [=](Editor& e) { in_cell(e), convert_table_to_text(e, '\t'); }},
        {"convert_text_to_table", other, [] { return test::editor_of(test::para("a,b") + test::para("c,d")); },
         [](Editor& e) { test::select(e, body_place(0, 0), body_place(1, 3)), convert_text_to_table(e, ','); }},
    };
}

// The list commands, on two items of a numbered list (or the document they need).
std::vector<Operation> list_operations() {
    const auto other = EditKind::Untracked;
    const auto plain = fixture("plain.docx");
    // Both paragraphs are top level items of list 1, whose definition is passed in beside them.
    const auto items = [] {
        return test::list_editor(test::list_para("one", "1", 0) + test::list_para("two", "1", 0),
                                 test::default_list(0, 1, true));
    };
    // List 1, a paragraph in none, then list 2 of another definition of the same kind.
    const auto two_lists = [] {
        // The item of the second list is block 2, after "one" and "gap". It is the block that
        // continue_numbering starts from and that the join_numbers row names, together with list
        // "1", which it should join.
        return test::list_editor(test::list_para("one", "1", 0) + test::para("gap") + test::list_para("two", "2", 0),
                                 test::default_list(0, 1, true) + test::default_list(1, 2, true));
    };
    // The second item has one before it in the same list, which gives change_indent an item to
    // nest it under and set_numbering_value a number other than the first to replace.
    const auto second_item = [](Editor& e) { e.set_caret(body_place(1, 0), false); };
    return {
        {"toggle_list", other, plain, [](Editor& e) { select_word(e), toggle_list(e, true); }},
        {"apply_multilevel_list", other, plain,
         [](Editor& e) { select_word(e), apply_multilevel_list(e, *docx::list_template_levels("numbered")); }},
        {"apply_list_change", other, plain,
         [](Editor& e) {
             // Pairs block 0 with new paragraph properties and leaves the other part of the change
             // empty. Centring is used as a change that shows in the XML without needing a list
             // definition.
             select_word(e), apply_list_change(e, ListChange{{{0, R"(<w:pPr><w:jc w:val="center"/></w:pPr>)"}}, {}});
         }},
        {"change_indent", other, items, [=](Editor& e) { second_item(e), change_indent(e, 1); }},
        {"set_numbering_value", other, items, [=](Editor& e) { second_item(e), set_numbering_value(e, 5); }},
        {"continue_numbering", other, two_lists,
         [](Editor& e) { e.set_caret(body_place(2, 0), false), continue_numbering(e); }},
        {"join_numbers", other, two_lists,
         [](Editor& e) { join_numbers(e, std::vector<NumberingFinding>{{2, "1"}}); }},
        {"apply_customised_list", other, items,
         [=](Editor& e) {
             second_item(e);
             // The draft is taken from the list at the caret, so the caret has to be placed first.
             CustomiseListDraft draft = take_customise_list_draft(e);
             // The top level is made to start at 5, which differs from a list that starts at 1.
             // at() throws if the draft has no levels.
             draft.levels.at(0).start = 5;
             apply_customised_list(e, draft);
         }},
    };
}

// A failed save is recorded as a test failure and gives an empty vector. A successful result is
// dereferenced twice, once for the expected value and once for the handle inside it, and the bytes
// are copied, so a later edit cannot alter them.
std::vector<std::uint8_t> bytes_of(Editor& editor) {
    auto saved = editor.save_to_bytes();
    EXPECT_TRUE(saved) << (saved ? "" : saved.error().fmt());
    return saved ? **saved : std::vector<std::uint8_t>{};
}

// The space after each tag name matters: without it, "<w:ins" would also match "<w:instrText" in
// fields, and "<w:del" would match "<w:delText". Only the body's XML is searched, so changes
// recorded elsewhere in the document are not counted.
std::size_t tracked_marks(const Editor& editor) {
    const std::string xml = editor.document().body.to_xml();
    std::size_t count = 0;
    for (std::string_view mark : {"<w:ins ", "<w:del "})
        for (std::size_t at = xml.find(mark); at != std::string::npos; at = xml.find(mark, at + 1)) ++count;
    return count;
}

// The operation run on its document after `protection` was set (and, with
// `lifted`, removed again): whether the saved bytes changed, and the editor after.
struct Outcome {
    // Whether the operation itself altered the saved bytes; what the preparation and the
    // restriction changed is not included.
    bool changed = false;
    // Kept so that a test can look at the status message and the body after the operation.
    Editor editor;
};

// The order is what makes the result mean something: the preparation runs while nothing is
// restricted, the restriction follows, and the bytes to compare with are saved last of all before
// the operation. Setting the restriction can itself change the document, so bytes saved any
// earlier would make a refused operation look like an edit.
Outcome run_under(const Operation& operation, DocumentProtection protection, bool lifted = false) {
    Editor editor = operation.open();
    if (operation.prepare) operation.prepare(editor);
    set_document_protection(editor, protection);
    // Lifting goes through the same function as setting, so that function has to work even while
    // the document is read-only. This is why it is listed in kNotEdits.
    if (lifted) set_document_protection(editor, DocumentProtection::None);
    // Drops messages from the preparation or from setting the restriction, so that one found
    // afterwards comes from the operation.
    editor.clear_status();
    const std::vector<std::uint8_t> before = bytes_of(editor);
    operation.run(editor);
    // This depends on saving being repeatable: a document that was not touched has to give the
    // same bytes both times, or each refused operation would count as an edit.
    const bool changed = bytes_of(editor) != before;
    return {changed, std::move(editor)};
}

// Compares the names in the headers with the table and kNotEdits taken together, in both
// directions. A new function taking an Editor& fails the first check until it is listed, and one
// that was renamed or removed fails the second until its old name is taken out.
TEST(EditingGate, TheTableHoldsEveryEditingOperation) {
    std::set<std::string> listed = kNotEdits;
    // The insertion reports false for a name that is already there, so this catches a row entered
    // twice as well as an operation that is also listed as changing nothing.
    for (const Operation& operation : operations()) EXPECT_TRUE(listed.insert(operation.name).second) << operation.name;
    const std::set<std::string> declared = declared_operations();
    for (const std::string& name : declared)
        EXPECT_TRUE(listed.contains(name)) << name << " is declared but neither in the table nor a non-edit";
    for (const std::string& name : listed) EXPECT_TRUE(declared.contains(name)) << name << " is no longer declared";
}

// Runs each operation five times, and a Text one a sixth, on a newly opened document each time.
// The unrestricted run comes first because the rest depends on it: an operation that changes
// nothing anyway would pass as correctly refused under every restriction.
TEST(EditingGate, EachRestrictionAdmitsItsEditsOnly) {
    for (const Operation& operation : operations()) {
        SCOPED_TRACE(operation.name);
        // Without a restriction (set and lifted again) the operation edits.
        EXPECT_TRUE(run_under(operation, DocumentProtection::ReadOnly, true).changed);

        for (const DocumentProtection protection : {DocumentProtection::ReadOnly, DocumentProtection::Forms}) {
            const Outcome outcome = run_under(operation, protection);
            // Read-only protection admits nothing from the table. Forms-only protection admits the
            // rows marked fills_form, such as type_in_form, while the others stay refused.
            const bool admitted = protection == DocumentProtection::Forms && operation.fills_form;
            EXPECT_EQ(outcome.changed, admitted);
            if (!admitted) {
                // An operation may refuse without a message, and value_or then supplies the
                // expected text so that the check passes. If there is a message, it has to be this
                // one and not some other reason for doing nothing.
                EXPECT_EQ(outcome.editor.status_message().value_or(kEditingRestricted), kEditingRestricted);
            }
        }

        // Only the comment commands pass here. Filling in a form is refused as well, since its
        // rows are of the kind Untracked.
        const Outcome comments = run_under(operation, DocumentProtection::Comments);
        EXPECT_EQ(comments.changed, operation.kind == EditKind::Comment);

        const Outcome tracked = run_under(operation, DocumentProtection::TrackedChanges);
        // Text is admitted because it can be recorded as a change, and comments because they leave
        // the text alone. Accepting changes is of the kind Review and is refused, as are the
        // formatting and table commands of the kind Untracked.
        const bool admitted = operation.kind == EditKind::Text || operation.kind == EditKind::Comment;
        EXPECT_EQ(tracked.changed, admitted);
        if (operation.kind == EditKind::Text) {
            // The same operation run without a restriction gives the count to beat. A fixed number
            // would not do, since a fixture may hold tracked changes of its own. If an edit leaves
            // none when free, a single "<w:ins " or "<w:del " under the restriction is enough, and
            // an equal count means the edit went in unrecorded.
            const Editor untracked = run_under(operation, DocumentProtection::ReadOnly, true).editor;
            EXPECT_GT(tracked_marks(tracked.editor), tracked_marks(untracked));
        }
    }
}

}  // namespace
}  // namespace voru
