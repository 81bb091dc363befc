// The page setup menus of the Layout tab: what each item writes into the caret's
// section, which item shows as chosen, and the section breaks put in and taken out.

#include "docx/package/revision_settings.hpp"
#include "docx/sections/page_setup.hpp"
#include "docx/tests/zip_test_support.hpp"
#include "voru/commands/arguments/page_layout_labels.hpp"
#include "voru/editor/pages/section_commands.hpp"
#include "voru/editor/pages/section_layout_commands.hpp"
#include "voru/layout/session/layout_session.hpp"
#include "voru/ribbon/menus/page_layout_menus.hpp"
#include "voru/ribbon/menus/tests/menu_test_support.hpp"

#include <gtest/gtest.h>
#include <string>

namespace voru {
namespace {

using test::body_place;
using test::MenuBench;
using test::para;

// One paragraph in a section of these w:sectPr children.
Editor section_editor(std::string_view children) {
    // A w:sectPr that follows the last block belongs to the body and describes its final section.
    // With a single paragraph, that is the section the caret is in.
    return test::editor_of(para("Text") + "<w:sectPr>" + std::string(children) + "</w:sectPr>");
}

std::string section_of(const Editor& editor) { return section_properties_at_caret(editor); }

// Each case starts from a new editor, makes one choice and checks three things: the texts that the
// caret's section now holds, a single undo step, and the check mark on the item just chosen.
TEST(PageLayoutMenus, EachItemRewritesTheCaretSection) {
    // Sizes are in twentieths of a point, so 1440 is one inch. The margins are spelled out so that
    // the cases can show which values a choice replaces and which it keeps.
    constexpr std::string_view kA4 = R"(<w:pgSz w:w="11906" w:h="16838"/><w:pgMar w:top="1440" w:right="1440" w:bottom="1440" w:left="1440" w:header="708" w:footer="708" w:gutter="0"/>)";
    struct Case {
        std::string_view control, item;
        std::string_view children;  // of the section before
        std::vector<std::string_view> written;  // texts the section holds after
    };
    // Letter is 12240 by 15840 upright; in a landscape section the two are swapped and w:orient
    // stays. Narrow margins set all four sides to 720 but leave the header distance at 708, and
    // wide margins change left and right only.
    const Case cases[] = {
        {"Size", "Letter", kA4, {R"(w:w="12240")", R"(w:h="15840")"}},
        // A landscape section keeps its orientation.
        {"Size", "Letter", R"(<w:pgSz w:w="16838" w:h="11906" w:orient="landscape"/>)",
         {R"(w:w="15840")", R"(w:h="12240")", R"(w:orient="landscape")"}},
        {"Size", "A3", kA4, {R"(w:w="16838")", R"(w:h="23811")"}},
        {"Margins", "Narrow margins", kA4, {R"(w:top="720")", R"(w:right="720")", R"(w:bottom="720")", R"(w:left="720")", R"(w:header="708")"}},
        {"Margins", "Wide margins", kA4, {R"(w:right="2880")", R"(w:left="2880")", R"(w:top="1440")"}},
        {"Orientation", "Landscape", kA4, {R"(w:w="16838")", R"(w:h="11906")", R"(w:orient="landscape")"}},
        {"Columns", "Two columns", kA4, {R"(<w:cols w:num="2")"}},
        {"Columns", "Three columns", kA4, {R"(<w:cols w:num="3")"}},
        // Two columns chosen on a two-column section gives one.
        {"Columns", "Two columns", R"(<w:cols w:num="2" w:space="720"/>)", {R"(w:space="720")"}},
        {"Columns", "Line between columns", R"(<w:cols w:num="2" w:space="720"/>)", {R"(w:num="2")", R"(w:sep="1")"}},
    };
    for (const Case& c : cases) {
        MenuBench bench(section_editor(c.children));
        bench.editor.set_caret(body_place(0, 1), false);
        EXPECT_TRUE(bench.choose("Layout", c.control, c.item)) << c.item;
        const std::string written = section_of(bench.editor);
        // Only the listed texts are looked for, so a case says nothing about the other attributes
        // of the section.
        for (std::string_view part : c.written) EXPECT_TRUE(written.contains(part)) << c.item << ": " << written;
        EXPECT_EQ(bench.editor.undo_stack().size(), 1U) << c.item;
        // On a section that already has two columns, "Two columns" goes back to one and its mark
        // goes off. The exemption is by label, so it covers both rows with that item.
        EXPECT_TRUE(bench.checked("Layout", c.control, c.item) || c.item == "Two columns") << c.item;
    }
    MenuBench twice(section_editor(R"(<w:cols w:num="2" w:space="720"/>)"));
    twice.choose("Layout", "Columns", "Two columns");
    // The table above only shows that w:space survives, so the column count after the second
    // choice is checked here, along with the mark that moves to "One column".
    EXPECT_EQ(docx::section_columns(section_of(twice.editor)).count, 1U);
    EXPECT_TRUE(twice.checked("Layout", "Columns", "One column"));
}

TEST(PageLayoutMenus, AChoiceThatChangesNothingTakesNoUndoStep) {
    // This section is already A4 and, having no w:orient, portrait by default. Choosing either
    // again must not even write the default out as an attribute, since that would count as a
    // change.
    MenuBench bench(section_editor(R"(<w:pgSz w:w="11906" w:h="16838"/>)"));
    EXPECT_TRUE(bench.choose("Layout", "Orientation", "Portrait"));
    EXPECT_TRUE(bench.choose("Layout", "Size", "A4"));
    EXPECT_TRUE(bench.editor.undo_stack().empty());
    EXPECT_EQ(bench.editor.revision(), 0U);
}

TEST(PageLayoutMenus, TheCurrentSizeMarginsAndOrientationShowChecked) {
    struct Case {
        std::string_view children, control, item;
        bool checked;
    };
    // Sizes are matched with some give: 11920 is 14 over A4's width and 16830 is 8 under its
    // height, both within 20. Margins must match exactly, so 1441 in place of 1440 clears the
    // mark. The line between columns has a mark of its own, which can be on together with a column
    // count.
    const Case cases[] = {
        // A4 turned landscape is still A4.
        {R"(<w:pgSz w:w="16838" w:h="11906" w:orient="landscape"/>)", "Size", "A4", true},
        {R"(<w:pgSz w:w="16838" w:h="11906" w:orient="landscape"/>)", "Orientation", "Landscape", true},
        {R"(<w:pgSz w:w="16838" w:h="11906" w:orient="landscape"/>)", "Orientation", "Portrait", false},
        {R"(<w:pgSz w:w="11920" w:h="16830"/>)", "Size", "A4", true},  // within 20
        {R"(<w:pgSz w:w="11906" w:h="16838"/>)", "Size", "Letter", false},
        {R"(<w:pgMar w:top="1440" w:right="1440" w:bottom="1440" w:left="1440"/>)", "Margins", "Normal margins", true},
        {R"(<w:pgMar w:top="1441" w:right="1440" w:bottom="1440" w:left="1440"/>)", "Margins", "Normal margins", false},
        {R"(<w:pgMar w:top="1440" w:right="1080" w:bottom="1440" w:left="1080"/>)", "Margins", "Moderate margins", true},
        {R"(<w:cols w:num="3" w:sep="1"/>)", "Columns", "Three columns", true},
        {R"(<w:cols w:num="3" w:sep="1"/>)", "Columns", "Line between columns", true},
        {R"(<w:cols w:num="3"/>)", "Columns", "Line between columns", false},
    };
    for (const Case& c : cases) {
        MenuBench bench(section_editor(c.children));
        // Nothing is chosen here: the mark has to follow from the section as it was opened.
        EXPECT_EQ(bench.checked("Layout", c.control, c.item), c.checked) << c.children << " " << c.item;
    }
}

TEST(PageLayoutMenus, SectionBreaksGoInOutsideTablesOnly) {
    // The paragraph is block 0 and the table is block 1, both in one section.
    MenuBench bench(test::editor_of(para("First part") + test::table(test::row(test::cell(para("cell")))) +
                                    "<w:sectPr><w:pgSz w:w=\"11906\" w:h=\"16838\"/></w:sectPr>"));
    bench.editor.clear_selection();
    EXPECT_FALSE(bench.enabled("Layout", "Breaks", "Section break, continuous")) << "no caret";
    // Inside a cell the section breaks are off, while a page break, being a character in the text,
    // stays available.
    bench.editor.put_caret_in_cell(1, 0, 0);
    EXPECT_FALSE(bench.enabled("Layout", "Breaks", "Section break, next page"));
    EXPECT_TRUE(bench.enabled("Layout", "Breaks", "Page break"));
    // Removing a break joins the caret's section to the one after it, so the item is off in the
    // last section, and the only section is also the last.
    EXPECT_FALSE(bench.enabled("Layout", "Breaks", "Remove the section break after this section")) << "one section";

    // Offset 5 falls between "First" and " part", so the break splits the paragraph there and the
    // space goes with the second half.
    bench.editor.set_caret(body_place(0, 5), false);
    ASSERT_TRUE(bench.enabled("Layout", "Breaks", "Section break, continuous"));
    EXPECT_TRUE(bench.choose("Layout", "Breaks", "Section break, continuous"));
    ASSERT_EQ(docx::section_entries(bench.editor.document().body).size(), 2U);
    // The second half becomes block 1 with the caret at its start, which puts the caret in the new
    // last section.
    EXPECT_EQ(bench.editor.selection()->focus, body_place(1, 0));
    EXPECT_EQ(test::texts(bench.editor).at(1), " part");
    // The caret is now in the last section; the first one can be joined to it again.
    EXPECT_FALSE(bench.enabled("Layout", "Breaks", "Remove the section break after this section"));
    // The caret has to go back into the first section, because only that one has a section after
    // it to join.
    bench.editor.set_caret(body_place(0, 0), false);
    ASSERT_TRUE(bench.enabled("Layout", "Breaks", "Remove the section break after this section"));
    EXPECT_TRUE(bench.choose("Layout", "Breaks", "Remove the section break after this section"));
    EXPECT_EQ(docx::section_entries(bench.editor.document().body).size(), 1U);
    // Putting the break in and taking it out are one step each; moving the caret adds none.
    EXPECT_EQ(bench.editor.undo_stack().size(), 2U);
}

TEST(PageLayoutMenus, PageAndColumnBreakCharactersGoInAtTheCaret) {
    MenuBench bench(test::editor_of(para("AB")));
    bench.editor.set_caret(body_place(0, 1), false);
    EXPECT_TRUE(bench.choose("Layout", "Breaks", "Page break"));
    // A page break reads as a form feed in the paragraph's text. The caret ends up behind it, so
    // the column break chosen next lands between the form feed and "B".
    EXPECT_EQ(test::texts(bench.editor).at(0), "A\fB");
    EXPECT_TRUE(bench.choose("Layout", "Breaks", "Column break"));
    EXPECT_EQ(test::texts(bench.editor).at(0), "A\f\u000EB");
}

TEST(PageLayoutMenus, JoiningSectionsKeepsTheRemovedBreakKindAndAddsItsMissingHeaders) {
    // The first argument is the caret's section and the second the one that follows it. The result
    // is built on the following section's properties, with header and footer references it lacks
    // and the break kind taken from the caret's section.
    const std::string joined = joined_section_props(
        R"(<w:sectPr><w:headerReference w:type="default" r:id="rA"/><w:headerReference w:type="first" r:id="rB"/><w:footerReference r:id="rC"/><w:type w:val="continuous"/></w:sectPr>)",
        R"(<w:sectPr><w:headerReference w:type="default" r:id="rD"/><w:pgSz w:w="11906" w:h="16838"/></w:sectPr>)");
    // Following the ids: rA is dropped because the following section has its own default header,
    // rD. Nothing there matches the first-page header rB or the footer rC, so both are added ahead
    // of rD. The w:type comes after the references and before w:pgSz, the order the schema asks
    // for.
    EXPECT_EQ(joined,
              R"(<w:sectPr><w:headerReference w:type="first" r:id="rB"/><w:footerReference r:id="rC"/>)"
              R"(<w:headerReference w:type="default" r:id="rD"/><w:type w:val="continuous"/><w:pgSz w:w="11906" w:h="16838"/></w:sectPr>)");
    // A self-closing following section; the caret's section has no w:type, so the
    // following one loses its own.
    EXPECT_EQ(joined_section_props(R"(<w:sectPr><w:footerReference w:type="even" r:id="rE"/></w:sectPr>)",
                                   R"(<w:sectPr/>)"),
              R"(<w:sectPr><w:footerReference w:type="even" r:id="rE"/></w:sectPr>)");
    // With no properties for the caret's section there is no break kind to keep, so the following
    // section's oddPage goes too and an empty element is left.
    EXPECT_EQ(joined_section_props("", R"(<w:sectPr><w:type w:val="oddPage"/></w:sectPr>)"), "<w:sectPr></w:sectPr>");
}

TEST(PageLayoutMenus, RemovingTheBreakOfTheFixturesFirstSectionMakesOneSection) {
    MenuBench bench(test::fixture_editor("sections.docx"));
    bench.editor.set_caret(body_place(0, 0), false);
    ASSERT_EQ(docx::section_entries(bench.editor.document().body).size(), 2U);
    EXPECT_TRUE(bench.choose("Layout", "Breaks", "Remove the section break after this section"));
    const std::vector<docx::SectionEntry> entries = docx::section_entries(bench.editor.document().body);
    // This has to stop the test on failure, since the next line reads the first entry.
    ASSERT_EQ(entries.size(), 1U);
    const std::string& sect_pr = entries[0].sect_pr;
    EXPECT_TRUE(sect_pr.contains(R"(<w:headerReference w:type="default" r:id="rId6"/>)")) << sect_pr;
    EXPECT_TRUE(sect_pr.contains(R"(<w:headerReference w:type="first" r:id="rId3"/>)")) << sect_pr;
    EXPECT_TRUE(sect_pr.contains(R"(<w:footerReference w:type="first" r:id="rId5"/>)")) << sect_pr;
    // rId2 was the default header of the section whose break is removed. The joined section keeps
    // only one default header, rId6.
    EXPECT_FALSE(sect_pr.contains("rId2")) << "the following section's default header wins";
    const std::string saved = test::saved_main_part(bench.editor);
    // If the first and the last match are at the same place, the text occurs no more than once, so
    // no second w:sectPr was left inside a paragraph.
    EXPECT_EQ(saved.find("<w:sectPr"), saved.rfind("<w:sectPr"));
    EXPECT_TRUE(Editor::open(**bench.editor.save_to_bytes(), std::nullopt, "again"));
}

TEST(PageLayoutMenus, LineNumberLabels) {
    // There are two levels of "nothing" here. "None" is a known choice whose numbering is empty,
    // meaning line numbers off. The suppress label further down gives no result at all, because it
    // acts on the paragraph and not on the section.
    EXPECT_FALSE(line_numbering_from_label("None")->numbering);
    EXPECT_EQ(line_numbering_from_label("Continuous")->numbering->restart, LineNumberRestart::Continuous);
    EXPECT_EQ(line_numbering_from_label("Restart each page")->numbering->restart, LineNumberRestart::EachPage);
    EXPECT_EQ(line_numbering_from_label("Restart each section")->numbering->restart, LineNumberRestart::EachSection);
    EXPECT_FALSE(line_numbering_from_label("Suppress for current paragraph"));

    MenuBench bench(section_editor(R"(<w:pgSz w:w="11906" w:h="16838"/>)"));
    bench.editor.set_caret(body_place(0, 0), false);
    EXPECT_TRUE(bench.choose("Layout", "Line numbers", "Restart each section"));
    EXPECT_TRUE(section_of(bench.editor).contains(R"(w:restart="newSection")")) << section_of(bench.editor);
    EXPECT_TRUE(bench.choose("Layout", "Line numbers", "None"));
    // "None" must take the whole w:lnNumType element out, not just its restart attribute.
    EXPECT_FALSE(section_of(bench.editor).contains("w:lnNumType"));
    EXPECT_TRUE(bench.choose("Layout", "Line numbers", "Suppress for current paragraph"));
    // This item writes to the paragraph's own properties, so the result is looked for there rather
    // than in the section.
    EXPECT_TRUE(test::paragraph(bench.editor, 0).ppr.contains("w:suppressLineNumbers"));
}

TEST(PageLayoutMenus, HyphenationChangesTheSettingsWithoutAnUndoStep) {
    MenuBench bench(test::editor_of(para("Text"), ""));
    EXPECT_TRUE(bench.choose("Layout", "Hyphenation", "Automatic"));
    EXPECT_TRUE(docx::hyphenation_settings(bench.editor.document().package).automatic);
    // The starting value is read rather than assumed. The item is a toggle, so the first choice
    // must flip it and the second must bring it back.
    const bool caps = docx::hyphenation_settings(bench.editor.document().package).hyphenate_caps;
    EXPECT_TRUE(bench.choose("Layout", "Hyphenation", "Hyphenate words in capitals"));
    EXPECT_NE(docx::hyphenation_settings(bench.editor.document().package).hyphenate_caps, caps);
    EXPECT_TRUE(bench.choose("Layout", "Hyphenation", "Hyphenate words in capitals"));
    EXPECT_EQ(docx::hyphenation_settings(bench.editor.document().package).hyphenate_caps, caps);
    EXPECT_TRUE(bench.choose("Layout", "Hyphenation", "None"));
    EXPECT_FALSE(docx::hyphenation_settings(bench.editor.document().package).automatic);
    EXPECT_TRUE(bench.editor.undo_stack().empty());
    // These settings lie outside the undo history, so an empty undo stack does not mean there is
    // nothing to save; unsaved_parts() has to report the change.
    EXPECT_TRUE(bench.editor.unsaved_parts());
    // Four choices were made and each changed a setting, so the revision must have gone up at
    // least once for each.
    EXPECT_GE(bench.editor.revision(), 4U);
}

}  // namespace
}  // namespace voru
