// Commands that change only parts beside the main text and take no undo step: the
// history stays as it was, typing before and after them is still one step, and undoing
// that step, or an earlier one that changed other parts, leaves what they changed in
// place, unsaved.

#include "docx/body/building_blocks.hpp"
#include "docx/package/document_properties.hpp"
#include "docx/package/part_names.hpp"
#include "docx/package/revision_settings.hpp"
#include "docx/review/comments.hpp"
#include "docx/sections/header_footer.hpp"
#include "docx/xml/lexer.hpp"
#include "docx/xml/root_element.hpp"
#include "voru/editor/format/styles/style_edits.hpp"
#include "voru/editor/format/styles/template_styles.hpp"
#include "voru/editor/objects/building_block_commands.hpp"
#include "voru/editor/objects/picture_commands.hpp"
#include "voru/editor/objects/properties_commands.hpp"
#include "voru/editor/pages/hyphenation.hpp"
#include "voru/editor/pages/page_colour.hpp"
#include "voru/editor/pages/section_commands.hpp"
#include "voru/editor/references/citations/source_commands.hpp"
#include "voru/editor/references/links/link_insertion.hpp"
#include "voru/editor/review/comment_commands.hpp"
#include "voru/editor/tests/editor_test_support.hpp"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace voru {
namespace {

using test::body_place;
using test::fixture_editor;

// An undoable command that changes the body and other parts with it.
struct PartsStep {
    std::function<void(Editor&)> take;
    // Whether the document shows the step's change.
    std::function<bool(const Editor&)> done;
};

// Heading 1 made red: the styles part only.
const PartsStep kStyleStep{
    [](Editor& e) {
        StyleLook look = style_look(e.document().styles, "Heading1");
        look.colour = "C00000";
        modify_style(e, "Heading1", look);
    },
    [](const Editor& e) { return style_look(e.document().styles, "Heading1").colour == "C00000"; }};

// A page colour: the body and the settings part.
const PartsStep kPageColourStep{
    [](Editor& e) { set_page_colour(e, "FFEEDD"); },
    [](const Editor& e) { return e.document().body.to_xml().find("FFEEDD") != std::string::npos; }};

struct Command {
    const char* name;
    std::function<void(Editor&)> run;
    // Whether the document shows the command's change.
    std::function<bool(const Editor&)> done;
    // What the command needs to act on, made before the test types.
    std::function<void(Editor&)> prepare = {};
    // An undoable step that changes none of the parts the command changes.
    const PartsStep* earlier_step = &kStyleStep;
};

// The id of the default header of the caret's section; empty without one.
std::string header_id(const Editor& e) {
    return docx::section_header_ref(section_properties_at_caret(e), false, docx::HeaderFooterKind::Default)
        .value_or("");
}

docx::Source book() {
    docx::Source source;
    source.tag = "Book";
    source.title = "A book";
    return source;
}

std::vector<Command> commands() {
    return {
        {"add_source", [](Editor& e) { EXPECT_TRUE(add_source(e, book())); },
         [](const Editor& e) { return docx::sources(e.document().package).size() == 1; }},
        {"save_document_properties",
         [](Editor& e) {
             docx::DocumentProperties values = docx::properties(e.document().package);
             values.title = "Another title";
             save_document_properties(e, values);
         },
         [](const Editor& e) { return docx::properties(e.document().package).title == "Another title"; }},
        {"set_comment_resolved",
         [](Editor& e) { set_comment_resolved(e, docx::comments(e.document()).at(0).id, true); },
         [](const Editor& e) { return docx::comments(e.document()).at(0).done; },
         [](Editor& e) {
             test::select(e, body_place(0, 0), body_place(0, 4));
             post_comment(e, "Said");
         }},
        {"import_template_styles",
         [](Editor& e) { EXPECT_TRUE(import_template_styles(e, fixture_editor("lists.docx").document())); },
         [](const Editor& e) { return e.document().styles.find("Multilevel").has_value(); },
         {},
         &kPageColourStep},
        {"set_hyphenation",
         [](Editor& e) { set_hyphenation(e, docx::HyphenationSettings{.automatic = true, .consecutive_limit = 3}); },
         [](const Editor& e) { return docx::hyphenation_settings(e.document().package).consecutive_limit == 3; }},
        {"set_even_and_odd_pages", [](Editor& e) { set_even_and_odd_pages(e, true); },
         [](const Editor& e) { return docx::even_and_odd_headers(e.document().package); }},
        {"delete_source", [](Editor& e) { delete_source(e, "Book"); },
         [](const Editor& e) { return docx::sources(e.document().package).empty(); },
         [](Editor& e) { EXPECT_TRUE(add_source(e, book())); }},
        {"set_header_footer_text",
         [](Editor& e) { EXPECT_TRUE(set_header_footer_text(e, header_id(e), "Running head")); },
         [](const Editor& e) { return header_footer_text(e, header_id(e)) == "Running head"; },
         [](Editor& e) { EXPECT_TRUE(ensure_header_footer(e, false, docx::HeaderFooterKind::Default)); }},
    };
}

// The fixture made ready for the command, with the caret at its start.
Editor editor_for(const Command& command) {
    Editor editor = fixture_editor("plain.docx");
    if (command.prepare) command.prepare(editor);
    editor.set_caret(body_place(0, 0), false);
    return editor;
}

TEST(EditsWithoutUndo, TypingAroundThemStaysOneStep) {
    for (const Command& command : commands()) {
        SCOPED_TRACE(command.name);
        Editor editor = editor_for(command);
        const std::size_t steps = editor.undo_stack().size();
        const std::string first = test::texts(editor).at(0);
        ASSERT_FALSE(command.done(editor));
        ASSERT_TRUE(editor.insert_text("a"));
        const std::uint64_t revision = editor.revision();

        command.run(editor);
        EXPECT_TRUE(command.done(editor));
        EXPECT_GT(editor.revision(), revision);
        EXPECT_TRUE(editor.unsaved_parts());
        EXPECT_EQ(editor.undo_stack().size(), steps + 1);
        EXPECT_EQ(editor.selection(), (Selection{body_place(0, 1), body_place(0, 1)}));

        ASSERT_TRUE(editor.insert_text("b"));
        EXPECT_EQ(editor.undo_stack().size(), steps + 1);
        EXPECT_EQ(test::texts(editor).at(0), "ab" + first);
        editor.undo();
        EXPECT_EQ(test::texts(editor).at(0), first);
        EXPECT_EQ(editor.undo_stack().size(), steps);
        EXPECT_TRUE(command.done(editor));
        EXPECT_TRUE(editor.unsaved_parts());
    }
}

TEST(EditsWithoutUndo, AStepToRedoStays) {
    for (const Command& command : commands()) {
        SCOPED_TRACE(command.name);
        Editor editor = editor_for(command);
        const std::size_t steps = editor.undo_stack().size();
        ASSERT_TRUE(editor.insert_text("a"));
        editor.undo();
        command.run(editor);
        EXPECT_EQ(editor.undo_stack().size(), steps);
        ASSERT_EQ(editor.redo_stack().size(), 1U);
        editor.redo();
        EXPECT_EQ(test::texts(editor).at(0).front(), 'a');
        EXPECT_TRUE(command.done(editor));
    }
}

// An undo step taken before the command changed other parts than it does: undoing and
// redoing that step brings its own change back and forth and leaves the command's.
TEST(EditsWithoutUndo, AnEarlierStepOfOtherPartsIsUndoneAndRedoneWithoutThem) {
    for (const Command& command : commands()) {
        SCOPED_TRACE(command.name);
        Editor editor = editor_for(command);
        const PartsStep& step = *command.earlier_step;
        ASSERT_FALSE(step.done(editor));
        step.take(editor);
        ASSERT_TRUE(step.done(editor));
        const std::size_t steps = editor.undo_stack().size();
        command.run(editor);
        ASSERT_TRUE(command.done(editor));

        // The same once the document was saved in between.
        for (const bool save_first : {false, true}) {
            SCOPED_TRACE(save_first ? "saved first" : "unsaved");
            if (save_first) ASSERT_TRUE(editor.save_to_bytes());
            editor.undo();
            EXPECT_FALSE(step.done(editor));
            EXPECT_TRUE(command.done(editor));
            editor.redo();
            EXPECT_TRUE(step.done(editor));
            EXPECT_TRUE(command.done(editor));
            EXPECT_EQ(editor.undo_stack().size(), steps);
        }
    }
}

// The entries of the main text's relationships and of the content types, as written.
std::vector<std::string> bookkeeping_entries(const Editor& e) {
    const docx::Package& package = e.document().package;
    std::vector<std::string> entries;
    for (const std::string& name :
         {docx::relationships_part_name(package.main_part()), std::string("[Content_Types].xml")}) {
        const std::string text = package.read_part_text(name).value_or("");
        const std::string_view root = std::string_view(text).substr(docx::root_element_start(text).value_or(0));
        for (const docx::ChildElement& child : docx::child_elements(root))
            entries.push_back(name + ": " + std::string(root.substr(child.start, child.end - child.start)));
    }
    return entries;
}

// The entries of `now` that `earlier` lacks.
std::vector<std::string> added_entries(const std::vector<std::string>& earlier, const std::vector<std::string>& now) {
    std::vector<std::string> added;
    for (const std::string& entry : now)
        if (std::ranges::find(earlier, entry) == earlier.end()) added.push_back(entry);
    return added;
}

bool has_all(const std::vector<std::string>& entries, const std::vector<std::string>& wanted) {
    return std::ranges::all_of(wanted,
                               [&](const std::string& w) { return std::ranges::find(entries, w) != entries.end(); });
}

bool has_none(const std::vector<std::string>& entries, const std::vector<std::string>& unwanted) {
    return std::ranges::none_of(unwanted,
                                [&](const std::string& u) { return std::ranges::find(entries, u) != entries.end(); });
}

// A picture's first bytes: enough for its kind and size.
std::vector<std::uint8_t> small_png() {
    return {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R', 0, 0, 0, 2, 0, 0, 0, 2};
}

// An undo step that links the main text to something new, and a later write without a
// step that links its own part: both add entries to the main text's relationships (and
// the picture and the later parts to the content types). Undoing and redoing the step
// takes its own entries out and puts them back; the later write's stay every time.
TEST(EditsWithoutUndo, AStepsOwnLinksComeAndGoAndLaterLinksStay) {
    const std::vector<std::pair<const char*, std::function<void(Editor&)>>> steps = {
        {"insert_external_link", [](Editor& e) { insert_external_link(e, "https://example.com/", "Example"); }},
        {"insert_picture_at_caret", [](Editor& e) { EXPECT_TRUE(insert_picture_at_caret(e, small_png())); }},
    };
    const std::vector<Command> writes = {
        {"add_source", [](Editor& e) { EXPECT_TRUE(add_source(e, book())); },
         [](const Editor& e) { return docx::sources(e.document().package).size() == 1; }},
        {"save_building_block",
         [](Editor& e) {
             test::select(e, body_place(0, 0), body_place(0, 4));
             EXPECT_TRUE(save_building_block(e, "Greeting", true));
         },
         [](const Editor& e) { return docx::building_blocks(e.document().package).size() == 1; }},
    };
    for (const auto& [step_name, take_step] : steps) {
        for (const Command& write : writes) {
            SCOPED_TRACE(std::string(step_name) + " then " + write.name);
            Editor editor = fixture_editor("plain.docx");
            editor.set_caret(body_place(0, 0), false);
            const std::vector<std::string> at_start = bookkeeping_entries(editor);
            take_step(editor);
            const std::vector<std::string> step_entries = added_entries(at_start, bookkeeping_entries(editor));
            ASSERT_FALSE(step_entries.empty());
            const std::size_t undo_steps = editor.undo_stack().size();
            const std::vector<std::string> before_write = bookkeeping_entries(editor);
            write.run(editor);
            ASSERT_TRUE(write.done(editor));
            const std::vector<std::string> write_entries = added_entries(before_write, bookkeeping_entries(editor));
            ASSERT_FALSE(write_entries.empty());
            EXPECT_EQ(editor.undo_stack().size(), undo_steps);

            for (const bool save_first : {false, true}) {
                SCOPED_TRACE(save_first ? "saved first" : "unsaved");
                if (save_first) {
                    ASSERT_TRUE(editor.save_to_bytes());
                }
                editor.undo();
                EXPECT_TRUE(has_none(bookkeeping_entries(editor), step_entries));
                EXPECT_TRUE(has_all(bookkeeping_entries(editor), write_entries));
                EXPECT_TRUE(write.done(editor));
                editor.redo();
                EXPECT_TRUE(has_all(bookkeeping_entries(editor), step_entries));
                EXPECT_TRUE(has_all(bookkeeping_entries(editor), write_entries));
                EXPECT_TRUE(write.done(editor));
                EXPECT_EQ(editor.undo_stack().size(), undo_steps);
            }
        }
    }
}

}  // namespace
}  // namespace voru
