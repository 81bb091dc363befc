// Commands that insert content written in built-in styles, run on a document that has no
// styles part: each gives it one defining those styles, in the command's own undo step.

#include "docx/fields/field_update.hpp"
#include "docx/styles/styles.hpp"
#include "docx/tests/style_references_support.hpp"
#include "voru/editor/pages/note_commands.hpp"
#include "voru/editor/references/citations/citation_commands.hpp"
#include "voru/editor/references/fields/caption_commands.hpp"
#include "voru/editor/references/generated_tables/authorities_commands.hpp"
#include "voru/editor/references/generated_tables/figure_tables_commands.hpp"
#include "voru/editor/references/generated_tables/index_commands.hpp"
#include "voru/editor/references/generated_tables/toc_commands.hpp"
#include "voru/editor/references/links/link_insertion.hpp"
#include "voru/editor/tests/editor_test_support.hpp"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace voru {
namespace {

// The body's text and every other part's (the main part holds the body as last saved).
std::vector<std::pair<std::string, std::string>> package_state(const Editor& editor) {
    // Keeps each part's name beside its text, so a part that undo leaves behind shows up as an
    // extra entry even if it is empty.
    const docx::Package& package = editor.document().package;
    std::vector<std::pair<std::string, std::string>> state;
    for (const std::string& name : package.names())
        if (name != package.main_part()) state.emplace_back(name, package.read_part_text(name).value_or(""));
    // The body is read from the editor's live document, so edits that have not been saved count
    // too.
    state.emplace_back("body", editor.document().body.to_xml());
    return state;
}

// Each case starts from a fresh document, inserts one thing, checks the styles in the saved
// package, and then undoes the insertion and compares everything with the start.
TEST(InsertedStyles, AnInsertionIntoADocumentWithoutStylesDefinesTheStylesItNames) {
    // The styles listed are the ones the insertion must define. The chapter paragraph has outline
    // level 0, the highest, so the table of contents needs TOC1 for its entry besides TOCHeading.
    const struct {
        const char* name;
        std::function<void(Editor&)> insert;
        std::vector<std::string> styles;
    } cases[] = {
        {"footnote",
         [](Editor& e) { insert_note(e, docx::NoteKind::Footnote, "Source"); },
         {"FootnoteText", "FootnoteReference"}},
        {"endnote",
         [](Editor& e) { insert_note(e, docx::NoteKind::Endnote, "Source"); },
         {"EndnoteText", "EndnoteReference"}},
        {"web link", [](Editor& e) { insert_external_link(e, "example.com", "Example"); }, {"Hyperlink"}},
        {"bookmark link", [](Editor& e) { insert_bookmark_link(e, "Start", "Back"); }, {"Hyperlink"}},
        {"caption", [](Editor& e) { insert_caption(e, "Figure", "Map", false); }, {"Caption"}},
        {"table of contents", [](Editor& e) { insert_toc(e, {}); }, {"TOCHeading", "TOC1"}},
        {"table of figures", [](Editor& e) { insert_table_of_figures(e, "Figure", {}); }, {"TableofFigures"}},
        {"index", [](Editor& e) { insert_index(e, {}); }, {"Index1", "Index2", "IndexHeading"}},
        {"table of authorities",
         [](Editor& e) { insert_table_of_authorities(e, {}); },
         {"TableofAuthorities", "TOAHeading"}},
        {"bibliography", [](Editor& e) { insert_bibliography(e, 1); }, {"Bibliography", "Heading1"}},
    };
    // A heading by its outline level and a figure's caption, both without a style.
    const std::string content = test::para("Some words") +
                                R"(<w:p><w:pPr><w:outlineLvl w:val="0"/></w:pPr><w:r><w:t>Chapter</w:t></w:r></w:p>)" +
                                "<w:p><w:r><w:t xml:space=\"preserve\">Figure </w:t></w:r>" +
                                docx::complex_field_xml("SEQ Figure \\* ARABIC", "1", "", false) + "</w:p>";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Editor editor = test::editor_of(content, "");
        // Without this the later checks could pass on styles the document already had.
        ASSERT_FALSE(docx::styles_part_name(editor.document().package));
        editor.set_caret(test::body_place(0, 4), false);
        // Taken before the insertion, so it holds no styles part.
        const auto before = package_state(editor);

        c.insert(editor);
        // The message is read only when the check fails, which is when there is one to read.
        EXPECT_FALSE(editor.status_message()) << *editor.status_message();
        // The new styles part and the inserted content must share one step; with two, the single
        // undo below would leave one of them behind.
        EXPECT_EQ(editor.undo_stack().size(), 1U);
        const auto saved = test::saved_package(editor);
        ASSERT_TRUE(saved);
        // Looks at the whole package, so it also finds a style that the inserted content names but
        // the case does not list. Comparing with an empty list makes a failure print the ids.
        EXPECT_EQ(docx::test::undefined_style_references(*saved), std::vector<std::string>{});
        const std::string styles_part = docx::styles_part_name(*saved).value_or("");
        const docx::Styles styles = docx::Styles::parse(saved->read_part_text(styles_part).value_or(""));
        // Needed besides the check above, which would also pass if the insertion named no style at
        // all.
        for (const std::string& id : c.styles) EXPECT_TRUE(styles.find(id)) << id;

        editor.undo();
        // The document was saved in between, and undo must still remove the styles part together
        // with the content.
        EXPECT_EQ(package_state(editor), before);
    }
}

}  // namespace
}  // namespace voru
