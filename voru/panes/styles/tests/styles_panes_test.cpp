/*
 * Checks the previews of list numbers, the edits of styles, and the Styles and Modify style panes
 * that lead to those edits. The StyleEdits tests call the edit functions on an Editor of their own
 * and compare the XML of the styles and numbering parts, the revision and the undo stack before
 * and after. The PaneBody tests share an editor, a layout and the shown pane with their fixture,
 * and need a frame drawn wherever a pane has to take in new state. Where a document needs unusual
 * styles or lists, the XML is written straight into it through test::EditorInternals.
 */
#include "docx/format/style_edit.hpp"
#include "docx/lists/numbering.hpp"
#include "docx/lists/numbering_part.hpp"
#include "docx/package/related_parts.hpp"
#include "docx/styles/style_resolution.hpp"
#include "docx/tests/style_references_support.hpp"
#include "docx/xml/well_formed.hpp"
#include "voru/editor/format/paragraphs/outline_commands.hpp"
#include "voru/editor/format/styles/style_edits.hpp"
#include "voru/editor/tests/editor_test_support.hpp"
#include "voru/layout/pages/layout_driver.hpp"
#include "voru/panes/styles/style_number_preview.hpp"
#include "voru/panes/styles/styles_panes.hpp"
#include "voru/panes/styles/styles_panes_state.hpp"
#include "voru/panes/templates/template_panes.hpp"
#include "voru/panes/templates/template_panes_state.hpp"
#include "voru/panes/tests/pane_test_support.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace voru {
namespace {

using test::PaneBody;

// A missing style throws from value() and so fails the test. The reference points into the
// editor's document, so the tests fetch it again after each edit instead of keeping it.
const docx::Style& style_of(const Editor& editor, std::string_view id) {
    return editor.document().styles.styles.at(editor.document().styles.find(id).value());
}

// Looks at the top-level blocks only, not at paragraphs in table cells. The positions found also
// index the blocks of a layout, which is how heights are compared below.
std::vector<std::size_t> blocks_of_style(const Editor& editor, std::string_view id) {
    std::vector<std::size_t> found;
    const auto& blocks = editor.document().body.blocks;
    for (std::size_t b = 0; b < blocks.size(); ++b)
        if (const docx::Paragraph* paragraph = blocks[b]->paragraph(); paragraph && paragraph->style == id)
            found.push_back(b);
    return found;
}

// All but the last check use one list, number 5, with two levels: the first is decimal from 1 with
// the text "%1.", the second lowerLetter from 3 with the text each case gives. The style L refers
// to the list by the case's numPr.
TEST(StyleNumberPreview, ExpandsTheLevelTextOfTheStylesList) {
    const auto numbering_with = [](std::string_view level1) {
        return "<w:numbering><w:abstractNum w:abstractNumId=\"0\">"
               "<w:lvl w:ilvl=\"0\"><w:start w:val=\"1\"/><w:numFmt w:val=\"decimal\"/><w:lvlText w:val=\"%1.\"/></w:lvl>"
               "<w:lvl w:ilvl=\"1\"><w:start w:val=\"3\"/><w:numFmt w:val=\"lowerLetter\"/>" +
               std::string(level1) +
               "</w:lvl></w:abstractNum><w:num w:numId=\"5\"><w:abstractNumId w:val=\"0\"/></w:num></w:numbering>";
    };
    const auto styles_with = [](std::string_view num_pr) {
        return docx::Styles::parse(R"(<w:styles><w:style w:type="paragraph" w:styleId="L"><w:name w:val="L"/><w:pPr>)" +
                                   std::string(num_pr) + "</w:pPr></w:style></w:styles>");
    };
    const std::string level1 = R"(<w:numPr><w:ilvl w:val="1"/><w:numId w:val="5"/></w:numPr>)";
    // Without an ilvl the reference means level 0, so the preview comes from "%1." and the second
    // level's text plays no part.
    const std::string level0 = R"(<w:numPr><w:numId w:val="5"/></w:numPr>)";
    struct Case {
        const char* name;
        std::string num_pr;
        std::string level1;
        std::string preview;
    };
    // In "%1.%2" the first level gives 1 and the second, starting at 3, gives the third letter,
    // hence "1.c". The last percent of "%2%" has no digit after it and is copied as it stands.
    // "%9" asks for index 8 in a list of two levels, so it counts as 1 in decimal.
    const Case cases[] = {
        {"both levels in their formats", level1, R"(<w:lvlText w:val="%1.%2"/>)", "1.c"},
        {"legal numbering", level1, R"(<w:isLgl/><w:lvlText w:val="%1.%2"/>)", "1.3"},
        {"percent at the end stays", level1, R"(<w:lvlText w:val="%2%"/>)", "c%"},
        {"percent zero is level one", level1, R"(<w:lvlText w:val="%0-%1"/>)", "1-1"},
        {"missing level counts from 1 in decimal", level1, R"(<w:lvlText w:val="%1.%9"/>)", "1.1"},
        {"no list", "", R"(<w:lvlText w:val="%2"/>)", ""},
        {"unknown list", R"(<w:numPr><w:numId w:val="9"/></w:numPr>)", R"(<w:lvlText w:val="%2"/>)", ""},
        {"level 0 without ilvl", level0, R"(<w:lvlText w:val="%2"/>)", "1."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(style_number_preview(styles_with(c.num_pr), docx::parse_numbering(numbering_with(c.level1)), "L"),
                  c.preview);
    }
    // A bullet level's text is not expanded but passed through docx::display_bullet, so the bytes
    // expected differ from those in the level. The level has no start value, which a bullet does
    // not need.
    const docx::Numbering bullets = docx::parse_numbering(
        "<w:numbering><w:abstractNum w:abstractNumId=\"0\"><w:lvl w:ilvl=\"0\"><w:numFmt w:val=\"bullet\"/>"
        "<w:lvlText w:val=\"\xEF\x82\xB7\"/></w:lvl></w:abstractNum><w:num w:numId=\"5\"><w:abstractNumId w:val=\"0\"/></w:num></w:numbering>");
    EXPECT_EQ(style_number_preview(styles_with(level0), bullets, "L"), "\xE2\x80\xA2");
}

// Lengths are in points in the look and in smaller units in the XML: size 11 becomes 22
// half-points, a space of 6 becomes 120 twentieths, and a space of -3 is held at 0. The line
// spacing, keepNext, outline level, underline and East Asian font are not part of the look and
// must come through unchanged.
TEST(StyleEdits, TheLookGoesIntoTheStyleAndItsOtherPropertiesStay) {
    docx::Style heading;
    heading.rpr = R"(<w:rPr><w:rFonts w:asciiTheme="majorHAnsi" w:eastAsia="E"/><w:b/><w:u w:val="single"/></w:rPr>)";
    heading.ppr = R"(<w:pPr><w:keepNext/><w:spacing w:before="240" w:after="120" w:line="300"/><w:outlineLvl w:val="0"/></w:pPr>)";
    const StyleLook look{.font = R"(A "B" & C)", .colour = "ff0000", .alignment = "center", .size = 11,
                         .space_before = 6, .space_after = -3, .bold = false, .italic = true};
    const auto [ppr, rpr] = style_properties_with_look(heading, look);
    // The comparison is of whole strings, so it also fixes the order of the elements: jc goes
    // between spacing and outlineLvl, where the WordprocessingML schema has it, not at the end.
    EXPECT_EQ(ppr, R"(<w:pPr><w:keepNext/><w:spacing w:before="120" w:after="0" w:line="300"/><w:jc w:val="center"/><w:outlineLvl w:val="0"/></w:pPr>)");
    // The asciiTheme attribute has to go, as a theme font takes precedence over a plain ascii one
    // and would hide the new font. Bold set to false removes w:b, the colour is put in capitals,
    // and the font name loses its quotation marks and has its ampersand escaped.
    EXPECT_EQ(rpr, R"(<w:rPr><w:rFonts w:eastAsia="E" w:ascii="A B &amp; C" w:hAnsi="A B &amp; C" w:cs="A B &amp; C"/><w:i/><w:color w:val="FF0000"/><w:sz w:val="22"/><w:szCs w:val="22"/><w:u w:val="single"/></w:rPr>)");

    // A colour that does not read leaves the style's own; an empty one takes it away.
    docx::Style coloured;
    coloured.rpr = R"(<w:rPr><w:color w:val="00FF00"/></w:rPr>)";
    StyleLook recoloured = look;
    recoloured.colour = "auto";
    EXPECT_NE(style_properties_with_look(coloured, recoloured).second.find("00FF00"), std::string::npos);
    recoloured.colour.clear();
    EXPECT_EQ(style_properties_with_look(coloured, recoloured).second.find("w:color"), std::string::npos);
}

// Heading 1 made larger and red: every Heading 1 paragraph lays out taller, the
// headings stay headings, and the styles part reads back after saving.
TEST_F(PaneBody, ModifyingHeading1GrowsEveryHeading1Paragraph) {
    open(PaneKind::ModifyStyle, test::fixture_editor("long.docx"));
    const std::vector<std::size_t> headings = blocks_of_style(*editor_, "Heading1");
    // Makes sure that the loop over the headings has something to compare.
    ASSERT_GT(headings.size(), 5u);
    // Laid out before the edit, as the heights of the old style cannot be had afterwards.
    const LayoutResult before =
        layout_document(layout_, editor_->document(), editor_->document_id(), editor_->revision());
    const std::vector<OutlineEntry> outline_before = outline_levels(*editor_);

    // Loading clears the look, and it takes a frame of the pane to fill it from the style. Without
    // that frame the size would still be 0 and doubling it would change nothing.
    state<StylesPanesState>().modify.load("Heading1", editor_->document_id());
    frame();
    // A reference to the pane's own state, so the values set here are the ones the button applies.
    StyleLook& look = state<StylesPanesState>().modify.look;
    ASSERT_GT(look.size, 0);
    look.size *= 2;
    look.colour = "C00000";
    ASSERT_TRUE(click_item("Apply to the style"));

    EXPECT_TRUE(editor_->unsaved_parts());
    // The pane keeps the style it was given.
    frame();
    EXPECT_EQ(state<StylesPanesState>().modify.style_id, "Heading1");
    const LayoutResult after =
        layout_document(layout_, editor_->document(), editor_->document_id(), editor_->revision());
    for (const std::size_t b : headings) {
        SCOPED_TRACE(b);
        // The edit adds and removes no blocks, so the same index means the same paragraph in both
        // layouts.
        EXPECT_GT(after.layout->blocks[b].lines.height, before.layout->blocks[b].lines.height);
        EXPECT_EQ(docx::resolve_run_props(editor_->document().styles, "Heading1", "").colour, "C00000");
    }
    EXPECT_EQ(outline_levels(*editor_), outline_before);

    auto saved = editor_->save_to_bytes();
    ASSERT_TRUE(saved);
    Editor reopened = std::move(*Editor::open(**saved, std::nullopt, "again"));
    // The style is compared by itself first, then the whole styles part, so a failure tells
    // whether Heading 1 or something else was lost in saving.
    EXPECT_EQ(style_of(reopened, "Heading1").rpr, style_of(*editor_, "Heading1").rpr);
    EXPECT_EQ(docx::styles_xml(reopened.document()), docx::styles_xml(editor_->document()));
}

// Normal must gain the centring of paragraph 4, where the caret stands. After that the style
// already holds what the paragraph would give it, so a second update must add no undo step and
// leave the revision alone.
TEST(StyleEdits, UpdateFromSelectionTakesTheCaretParagraphsFormatting) {
    Editor editor = test::fixture_editor("plain.docx");
    editor.set_caret(test::body_place(4, 2), false);  // "This paragraph is centred."
    const std::uint64_t revision = editor.revision();
    update_style_from_selection(editor, "Normal");
    EXPECT_NE(style_of(editor, "Normal").ppr.find(R"(<w:jc w:val="center"/>)"), std::string::npos);
    EXPECT_TRUE(editor.unsaved_parts());
    EXPECT_GT(editor.revision(), revision);

    // Once more changes nothing: no counter moves.
    const std::uint64_t updated = editor.revision();
    const std::size_t steps = editor.undo_stack().size();
    update_style_from_selection(editor, "Normal");
    EXPECT_EQ(editor.revision(), updated);
    EXPECT_EQ(editor.undo_stack().size(), steps);
}

TEST(StyleEdits, OnlyTheDocumentsOwnStylesAreDeleted) {
    Editor editor = test::fixture_editor("plain.docx");
    // Three selected characters are enough: a paragraph style goes on the whole paragraph they lie
    // in.
    test::select(editor, test::body_place(2, 0), test::body_place(2, 3));
    editor.new_style_from_selection("Mine");
    ASSERT_EQ(editor.document().body.blocks[2]->paragraph()->style, "Mine");
    const std::vector<std::string> own = own_paragraph_styles(editor.document().styles);
    EXPECT_NE(std::ranges::find(own, "Mine"), own.end());
    for (const char* built_in : {"Normal", "Title", "Subtitle", "Heading1", "Heading2", "Heading3"})
        EXPECT_EQ(std::ranges::find(own, built_in), own.end()) << built_in;

    // Taken after the new style was made, so that an unchanged revision can only mean that
    // deleting Heading 1 was refused. The styles XML is compared as well, in case the style was
    // altered without the revision moving.
    const std::uint64_t revision = editor.revision();
    const std::string styles = docx::styles_xml(editor.document());
    delete_document_style(editor, "Heading1");
    EXPECT_EQ(editor.revision(), revision);
    EXPECT_EQ(docx::styles_xml(editor.document()), styles);

    delete_document_style(editor, "Mine");
    EXPECT_FALSE(editor.document().styles.find("Mine"));
    EXPECT_GT(editor.revision(), revision);
    EXPECT_TRUE(editor.unsaved_parts());
    // The paragraph takes the style it was based on; undo brings both back.
    EXPECT_EQ(editor.document().body.blocks[2]->paragraph()->style, "Normal");
    editor.undo();
    EXPECT_TRUE(editor.document().styles.find("Mine"));
    EXPECT_EQ(editor.document().body.blocks[2]->paragraph()->style, "Mine");
}

// A deleted style's paragraphs, in table cells too, go to the style it was based on, or
// to the default paragraph style when it was based on none or on a style not there.
TEST(StyleEdits, DeletingAStyleMovesItsParagraphsToTheStyleItWasBasedOn) {
    struct Case {
        const char* based_on;  // the w:basedOn of the deleted style, if any
        std::optional<std::string> after;
    };
    // "Gone" names a style the part does not define. Such a parent must be treated like no parent
    // at all, since moving the paragraphs to it would leave them naming a missing style. No style
    // on a paragraph means the default paragraph style, here Normal.
    const Case cases[] = {{"Normal", "Normal"}, {nullptr, std::nullopt}, {"Gone", std::nullopt}};
    const std::string mine = R"(<w:p><w:pPr><w:pStyle w:val="Mine"/></w:pPr><w:r><w:t>x</w:t></w:r></w:p>)";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.based_on ? c.based_on : "none");
        // The styled paragraph comes twice, as block 0 of the body and as the second paragraph of
        // a table cell. The paragraph "a" before it in the cell has no style and shows that the
        // deletion leaves others alone.
        Editor editor = test::editor_of(mine + test::table(test::row(test::cell(test::para("a") + mine))));
        const std::string based_on = c.based_on ? R"(<w:basedOn w:val=")" + std::string(c.based_on) + R"("/>)" : "";
        // Replaces the whole styles part, so that only Normal and Mine exist and Mine's parent is
        // exactly what the case says.
        ASSERT_TRUE(docx::set_styles_xml(
            test::EditorInternals::document(editor),
            R"(<w:styles xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">)"
            R"(<w:style w:type="paragraph" w:default="1" w:styleId="Normal"><w:name w:val="Normal"/></w:style>)"
            R"(<w:style w:type="paragraph" w:customStyle="1" w:styleId="Mine"><w:name w:val="Mine"/>)" +
                based_on + "</w:style></w:styles>"));
        delete_document_style(editor, "Mine");
        EXPECT_FALSE(editor.document().styles.find("Mine"));
        const docx::Table& table = *editor.document().body.blocks[1]->element()->table;
        EXPECT_EQ(editor.document().body.blocks[0]->paragraph()->style, c.after);
        EXPECT_EQ(table.rows[0].cells[0].body.blocks[1]->paragraph()->style, c.after);
        EXPECT_EQ(table.rows[0].cells[0].body.blocks[0]->paragraph()->style, std::nullopt);
    }
}

// A deleted style is named nowhere in the saved package: the styles based on it take
// its own parent, those it was the next style of follow with that parent too, a link
// to it goes; the paragraphs of headers, footers and notes take the parent, runs lose it.
TEST(StyleEdits, DeletingAStyleLeavesNoReferenceToItInThePackage) {
    // Names the style both on the paragraph and on its run, since the two references are treated
    // differently: the first becomes the parent, the second is removed.
    const std::string mine = R"(<w:p><w:pPr><w:pStyle w:val="Mine"/></w:pPr><w:r><w:rPr><w:rStyle w:val="Mine"/>)"
                             R"(</w:rPr><w:t>x</w:t></w:r></w:p>)";
    Editor editor = test::editor_of(mine);
    const std::string w = R"(xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main")";
    // The styles refer to Mine in each way the test is about: Mine is its own next style, MineChar
    // links back to it, and Child has it as both parent and next style.
    ASSERT_TRUE(docx::set_styles_xml(
        test::EditorInternals::document(editor),
        "<w:styles " + w + ">" +
            R"(<w:style w:type="paragraph" w:default="1" w:styleId="Normal"><w:name w:val="Normal"/></w:style>)"
            R"(<w:style w:type="paragraph" w:customStyle="1" w:styleId="Mine"><w:name w:val="Mine"/>)"
            R"(<w:basedOn w:val="Normal"/><w:next w:val="Mine"/><w:link w:val="MineChar"/></w:style>)"
            R"(<w:style w:type="character" w:customStyle="1" w:styleId="MineChar"><w:name w:val="Mine Char"/>)"
            R"(<w:link w:val="Mine"/></w:style>)"
            R"(<w:style w:type="paragraph" w:customStyle="1" w:styleId="Child"><w:name w:val="Child"/>)"
            R"(<w:basedOn w:val="Mine"/><w:next w:val="Mine"/></w:style></w:styles>)"));
    const std::string base = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
    const std::string type = "application/vnd.openxmlformats-officedocument.wordprocessingml.";
    // The header and footer hold the same paragraph as the body and differ only in names: "header"
    // with the root "hdr" gives header1.xml with a w:hdr element.
    for (const auto& [kind, root] : {std::pair<std::string, std::string>{"header", "hdr"}, {"footer", "ftr"}})
        ASSERT_TRUE(docx::write_related_part(test::EditorInternals::document(editor).package, base + kind,
                                             kind + "1.xml", type + kind + "+xml",
                                             "<w:" + root + " " + w + ">" + mine + "</w:" + root + ">", root));
    ASSERT_TRUE(docx::write_related_part(
        test::EditorInternals::document(editor).package, base + "footnotes", "footnotes.xml", type + "footnotes+xml",
        "<w:footnotes " + w + R"(><w:footnote w:id="1">)" + mine + "</w:footnote></w:footnotes>", "footnotes"));
    delete_document_style(editor, "Mine");

    const auto bytes = editor.save_to_bytes();
    ASSERT_TRUE(bytes);
    const auto saved = docx::Package::from_shared_bytes(*bytes);
    ASSERT_TRUE(saved);
    std::size_t parts = 0;
    for (const std::string& name : saved->names()) {
        // Relationship parts end in .rels and are passed over with all else that is not plain
        // .xml.
        if (!name.ends_with(".xml")) continue;
        const std::string text = saved->read_part_text(name).value_or("");
        // The quotation marks belong to the text searched for: they keep "MineChar" and "Mine
        // Char", which stay in the styles part, from counting as the deleted style.
        EXPECT_EQ(text.find(R"("Mine")"), std::string::npos) << name << ": " << text;
        // Adds one for a part with at least one paragraph moved to Normal. The styles part defines
        // Normal by w:styleId, not w:pStyle, so it does not count and the total is four.
        parts += text.find(R"(<w:pStyle w:val="Normal"/>)") != std::string::npos;
    }
    EXPECT_EQ(parts, 4U) << "the body, the header, the footer and the note";
    const std::string styles = docx::styles_xml(editor.document());
    // Child must now have Normal in both places where it had Mine.
    EXPECT_NE(styles.find(R"(w:styleId="Child"><w:name w:val="Child"/><w:basedOn w:val="Normal"/><w:next w:val="Normal"/>)"),
              std::string::npos)
        << styles;
    editor.undo();
    EXPECT_NE(docx::styles_xml(editor.document()).find(R"(<w:link w:val="Mine"/>)"), std::string::npos);
}

// A list level linked to a deleted style loses the link in the deletion's undo step: the
// saved package names no style its styles part does not define.
TEST(StyleEdits, DeletingAStyleUnlinksTheListLevelsNamingIt) {
    Editor editor = test::fixture_editor("plain.docx");
    test::select(editor, test::body_place(2, 0), test::body_place(2, 3));
    editor.new_style_from_selection("Mine");
    // The headings' list links its first two levels to Heading 1 and 2; its third is
    // linked to the new style here.
    docx::Package& package = test::EditorInternals::document(editor).package;
    const std::string numbering = docx::numbering_xml(package);
    // Matches the opening of the third level with its start value, so that the link can be put
    // right behind it. The level is counted from 0, hence ilvl 2.
    const std::string third = R"(<w:lvl w:ilvl="2"><w:start w:val="1"/>)";
    const std::size_t at = numbering.find(third);
    ASSERT_NE(at, std::string::npos);
    // Differs from the fixture's numbering by the one link and nothing else, so that after the
    // deletion the part can be compared with the original text exactly.
    std::string linked = numbering;
    linked.insert(at + third.size(), R"(<w:pStyle w:val="Mine"/>)");
    ASSERT_TRUE(docx::set_numbering_xml(package, linked));
    // The document must have no dangling references to begin with, or the same check after saving
    // would prove nothing about the deletion.
    ASSERT_EQ(docx::test::undefined_style_references(package), std::vector<std::string>{});
    // Counted after the style was made, so the one step expected later covers both the removed
    // style and the changed numbering.
    const std::size_t steps = editor.undo_stack().size();

    delete_document_style(editor, "Mine");
    EXPECT_EQ(editor.undo_stack().size(), steps + 1);
    EXPECT_EQ(docx::numbering_xml(editor.document().package), numbering);
    const auto saved = test::saved_package(editor);
    ASSERT_TRUE(saved);
    EXPECT_EQ(docx::test::undefined_style_references(*saved), std::vector<std::string>{});

    editor.undo();
    // One undo must bring back both halves of the deletion, the link in the numbering and the
    // style itself.
    EXPECT_EQ(docx::numbering_xml(editor.document().package), linked);
    EXPECT_TRUE(editor.document().styles.find("Mine"));
}

// Deleting a numbering style takes the links to it out of the list definitions in the
// deletion's undo step: the definition that held the style's levels keeps them and the
// one that took them through the link gets a copy, so that every list shows what it
// showed and the saved package names no style its styles part does not define.
TEST(StyleEdits, DeletingANumberingStyleUnlinksItsListsAndKeepsTheirLevels) {
    Editor editor = test::fixture_editor("plain.docx");
    docx::Document& document = test::EditorInternals::document(editor);
    // The style points to list 90, and that list's definition is added below, so the numbering has
    // to be in place before the references are checked.
    ASSERT_TRUE(docx::add_style_if_missing(
        document, "Steps",
        R"(<w:style w:type="numbering" w:customStyle="1" w:styleId="Steps"><w:name w:val="Steps"/>)"
        R"(<w:pPr><w:numPr><w:numId w:val="90"/></w:numPr></w:pPr></w:style>)"));
    const std::string type = R"(<w:multiLevelType w:val="multilevel"/>)";
    const std::string levels =
        R"(<w:lvl w:ilvl="0"><w:start w:val="1"/><w:numFmt w:val="decimal"/><w:lvlText w:val="%1."/></w:lvl>)"
        R"(<w:lvl w:ilvl="1"><w:start w:val="3"/><w:numFmt w:val="lowerLetter"/><w:lvlText w:val="%1.%2"/></w:lvl>)";
    // Builds a definition as exact text, because the numbering left after the deletion is compared
    // with text built the same way.
    const auto definition = [&](std::string_view id, std::string_view children) {
        return R"(<w:abstractNum w:abstractNumId=")" + std::string(id) + R"(">)" + type + std::string(children) +
               "</w:abstractNum>";
    };
    // The fixture's numbering with two more list definitions and a list of each.
    const std::string plain = docx::numbering_xml(document.package);
    // The space in "<w:num " keeps the search from stopping at the root w:numbering or at a
    // w:numFmt. Definitions go before the first list and the new lists go at the end, as the
    // format wants all definitions ahead of the lists.
    const auto numbering_with = [&](const std::string& definitions) {
        std::string text = plain;
        text.insert(text.find("<w:num "), definitions);
        text.insert(text.rfind("</w:numbering>"), R"(<w:num w:numId="90"><w:abstractNumId w:val="90"/></w:num>)"
                                                  R"(<w:num w:numId="91"><w:abstractNumId w:val="91"/></w:num>)");
        return text;
    };
    // Definition 90 has the levels and is marked as the style's own. Definition 91 has no levels
    // and gets them by way of the style, which leads to list 90 and so to definition 90.
    const std::string linked = numbering_with(definition("90", R"(<w:styleLink w:val="Steps"/>)" + levels) +
                                              definition("91", R"(<w:numStyleLink w:val="Steps"/>)"));
    ASSERT_TRUE(docx::set_numbering_xml(document.package, linked));
    ASSERT_EQ(docx::test::undefined_style_references(document.package), std::vector<std::string>{});
    const docx::Numbering lists = docx::numbering(document.package);
    ASSERT_EQ(lists.back().num_id, "91");
    // List 91 has no levels in its own definition, so a start of 3 on its second level shows that
    // the link is followed before the deletion. Otherwise the comparison of levels further down
    // could pass on empty lists.
    ASSERT_EQ(lists.back().levels[1]->start, 3);
    const std::size_t steps = editor.undo_stack().size();

    delete_document_style(editor, "Steps");
    EXPECT_FALSE(editor.document().styles.find("Steps"));
    EXPECT_EQ(editor.undo_stack().size(), steps + 1);
    // Both definitions end with the levels written out and with neither kind of link.
    EXPECT_EQ(docx::numbering_xml(editor.document().package),
              numbering_with(definition("90", levels) + definition("91", levels)));
    const docx::Numbering now = docx::numbering(editor.document().package);
    ASSERT_EQ(now.size(), lists.size());
    // Compares what the lists show rather than how they are written: each keeps its levels,
    // whichever definition they came from.
    for (std::size_t i = 0; i < now.size(); ++i) EXPECT_TRUE(now[i].levels == lists[i].levels) << now[i].num_id;
    const auto saved = test::saved_package(editor);
    ASSERT_TRUE(saved);
    EXPECT_EQ(docx::test::undefined_style_references(*saved), std::vector<std::string>{});

    editor.undo();
    EXPECT_EQ(docx::numbering_xml(editor.document().package), linked);
    EXPECT_TRUE(editor.document().styles.find("Steps"));
}

// The styles part reads as XML and every paragraph, in table cells too, names a style
// the part has, or none.
::testing::AssertionResult styles_sound(const Editor& editor) {
    // Goes through the bodies with a list of those still to visit instead of recursion. Each table
    // cell adds its own body, so tables inside cells are reached too. It stops at the first fault
    // and names the missing style; a paragraph without a style passes.
    if (docx::well_formed_root_name(docx::styles_xml(editor.document())) != "w:styles")
        return ::testing::AssertionFailure() << "the styles part does not read";
    std::vector<const docx::Body*> bodies{&editor.document().body};
    while (!bodies.empty()) {
        // The pointer is copied out before the entry is removed, as the cells found below are
        // added to the same vector while this body is still being read.
        const docx::Body* body = bodies.back();
        bodies.pop_back();
        for (const docx::BlockPtr& block : body->blocks) {
            if (const docx::Paragraph* paragraph = block->paragraph()) {
                if (paragraph->style && !editor.document().styles.find(*paragraph->style))
                    return ::testing::AssertionFailure() << "no style " << *paragraph->style;
            } else if (const docx::ElementBlock* element = block->element(); element && element->table) {
                for (const docx::TableRow& row : element->table->rows)
                    for (const docx::TableCell& cell : row.cells) bodies.push_back(&cell.body);
            }
        }
    }
    return ::testing::AssertionSuccess();
}

// A style made from the selection, changed in the Modify style pane, updated from the
// caret, matched to a template's style and deleted: after each step the styles part reads
// and every paragraph's style resolves.
TEST_F(PaneBody, StylesAreMadeChangedMatchedAndDeletedSoundly) {
    open(PaneKind::Styles, test::fixture_editor("plain.docx"));
    // The name is typed before the click because the button is disabled while the field is blank.
    // A failed ASSERT in here leaves only the lambda, not the test, so the styles of both
    // paragraphs are checked again after the calls.
    const auto new_style = [&](std::size_t block, std::string_view name) {
        test::select(*editor_, test::body_place(block, 0), test::body_place(block, 3));
        frame();
        ASSERT_TRUE(type_into("##new-style-name", name));
        ASSERT_TRUE(click_item("New style"));
        // The pane empties the field after making a style, so the second name does not join on to
        // the first.
        EXPECT_TRUE(state<StylesPanesState>().new_style_name.empty());
    };
    new_style(2, "Mine");
    new_style(5, "Yours");
    EXPECT_EQ(test::paragraph(*editor_, 2).style, "Mine");
    EXPECT_EQ(test::paragraph(*editor_, 5).style, "Yours");
    EXPECT_TRUE(styles_sound(*editor_));

    // One context serves all the actions below. Opening a pane only puts a request in it, and
    // shown_ changes once show_panes_asked_for has run.
    PaneContext pane = pane_context(PaneKind::Styles);
    carry_out_style_action(pane, state<StylesPanesState>(), {"modify", "Mine"});
    show_panes_asked_for();
    ASSERT_EQ(shown_, PaneKind::ModifyStyle);
    // Lets the pane read the look of Mine first. If the size were set straight after loading, it
    // would no longer be 0, the mark for values still to be read, and the rest of the look would
    // stay at its defaults.
    frame();
    state<StylesPanesState>().modify.look.size = 10.5F;
    state<StylesPanesState>().modify.look.space_before = -3;
    ASSERT_TRUE(click_item("Apply to the style"));
    // Half-points allow for half sizes: 10.5 becomes 21. The negative space before is held at 0.
    EXPECT_NE(style_of(*editor_, "Mine").rpr.find(R"(<w:sz w:val="21"/><w:szCs w:val="21"/>)"), std::string::npos)
        << style_of(*editor_, "Mine").rpr;
    EXPECT_NE(style_of(*editor_, "Mine").ppr.find(R"(w:before="0")"), std::string::npos);
    EXPECT_EQ(state<StylesPanesState>().modify.style_id, "Mine");
    EXPECT_TRUE(styles_sound(*editor_));

    editor_->set_caret(test::body_place(4, 2), false);  // the centred paragraph
    carry_out_style_action(pane, state<StylesPanesState>(), {"update", "Mine"});
    EXPECT_NE(style_of(*editor_, "Mine").ppr.find(R"(<w:jc w:val="center"/>)"), std::string::npos);
    EXPECT_TRUE(styles_sound(*editor_));

    TemplateValues& templates = state<TemplatePanesState>().templates;
    // The template has a single style, Quote, which is therefore the one place the paragraph
    // styled Yours can be moved to.
    Editor house = test::editor_of(test::para("template"));
    ASSERT_TRUE(docx::set_styles_xml(
        test::EditorInternals::document(house),
        R"(<w:styles xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">)"
        R"(<w:style w:type="paragraph" w:styleId="Quote"><w:name w:val="Quote"/></w:style></w:styles>)"));
    take_template_styles(templates, *editor_, house.document(), "house.dotx");
    const auto yours = std::ranges::find(templates.matches, "Yours", &StyleMatch::used_id);
    ASSERT_NE(yours, templates.matches.end());
    // Chosen here by hand, so the test does not depend on which candidate, if any, is proposed for
    // Yours.
    yours->candidate_id = "Quote";
    shown_ = PaneKind::Templates;
    // The button appears under the same label for several matches, so the position of the match in
    // the list tells which one to click.
    ASSERT_TRUE(click_item("Move", {static_cast<int>(yours - templates.matches.begin())}));
    EXPECT_EQ(test::paragraph(*editor_, 5).style, "Quote");
    EXPECT_TRUE(styles_sound(*editor_));

    // Heading 1 may not be deleted, and the action must leave the styles part as it was. Mine,
    // deleted next in the same way, shows that the action itself works.
    const std::string before_heading = docx::styles_xml(editor_->document());
    carry_out_style_action(pane, state<StylesPanesState>(), {"delete", "Heading1"});
    EXPECT_EQ(docx::styles_xml(editor_->document()), before_heading);
    carry_out_style_action(pane, state<StylesPanesState>(), {"delete", "Mine"});
    EXPECT_FALSE(editor_->document().styles.find("Mine"));
    EXPECT_EQ(test::paragraph(*editor_, 2).style, "Normal");
    EXPECT_TRUE(styles_sound(*editor_));
}

// Both actions that open a pane are tried in turn on one editor. The modify action must also leave
// the chosen style in the state, while the inspector action has no style and passes an empty id.
TEST_F(PaneBody, StyleActionsOpenTheirPanes) {
    open(PaneKind::Styles, test::fixture_editor("plain.docx"));
    frame();
    PaneContext pane = pane_context(PaneKind::Styles);
    carry_out_style_action(pane, state<StylesPanesState>(), {"modify", "Heading2"});
    show_panes_asked_for();
    EXPECT_EQ(shown_, PaneKind::ModifyStyle);
    EXPECT_EQ(state<StylesPanesState>().modify.style_id, "Heading2");
    frame();  // the Modify style pane reads the style it was given
    // Loading only notes the style's id, so a size of 16 shows that the frame has read Heading 2
    // from the document.
    EXPECT_FLOAT_EQ(state<StylesPanesState>().modify.look.size, 16);
    carry_out_style_action(pane, state<StylesPanesState>(), {"inspector", ""});
    show_panes_asked_for();
    EXPECT_EQ(shown_, PaneKind::StyleInspector);
}

}  // namespace
}  // namespace voru
