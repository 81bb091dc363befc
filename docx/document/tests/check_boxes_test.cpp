/*
 * Tests the check box operations at two levels. The insert tests run on a whole document, made by
 * putting a body text into the blank package, and look at the XML it writes. The others pass XML
 * fragments straight to the functions that read the state, read the symbols or set the state, with
 * no document behind them.
 */
#include "docx/document/check_boxes.hpp"

#include "docx/document/document.hpp"
#include "docx/package/blank.hpp"
#include "docx/tests/body_test_support.hpp"
#include "docx/xml/well_formed.hpp"

#include <gtest/gtest.h>
#include <string>

namespace docx {
namespace {

// Starts from the blank package because inserting needs a Document, then replaces the whole main
// text with `content` wrapped in a document root.
Document document_with_body(std::string_view content) {
    auto opened = Document::open(blank_docx());
    EXPECT_TRUE(opened);
    Document doc = std::move(*opened);
    EXPECT_TRUE(doc.body.adopt_xml(test::document(content)));
    return doc;
}

// The font differs from the default and the run is bold and red, so a toggle that lost the
// declared font or the run's formatting would show.
constexpr std::string_view checked_box =
    R"(<w:sdt><w:sdtPr><w14:checkbox><w14:checked w14:val="1"/>)"
    R"(<w14:checkedState w14:val="2612" w14:font="MS Gothic"/><w14:uncheckedState w14:val="2610" w14:font="MS Gothic"/>)"
    R"(</w14:checkbox></w:sdtPr><w:sdtContent><w:r><w:rPr><w:b/><w:color w:val="FF0000"/></w:rPr>)"
    R"(<w:t>☒</w:t></w:r></w:sdtContent></w:sdt>)";

TEST(CheckBox, InsertDeclaresW14AndTakesTheNextId) {
    // The highest id in use is 7, on a bookmark in the other paragraph, so the new control must
    // get 8: ids are looked for across the body and not just among check boxes.
    Document doc =
        document_with_body(R"(<w:p><w:r><w:t>ab</w:t></w:r></w:p><w:p><w:bookmarkStart w:id="7" w:name="x"/></w:p>)");
    const auto range = insert_check_box(doc, 0, 1);
    ASSERT_TRUE(range);
    // The whole control takes up one character of the paragraph, however long its XML is.
    EXPECT_EQ(range->second - range->first, 1U);
    const std::string xml = doc.body.to_xml();
    const std::size_t root_end = xml.find('>', xml.find("<w:document"));
    const std::string_view root = std::string_view(xml).substr(0, root_end);
    // The mc prefix has to be declared too, or the mc:Ignorable attribute checked next would use
    // an unbound prefix.
    EXPECT_NE(root.find(R"( xmlns:w14="http://schemas.microsoft.com/office/word/2010/wordml" xmlns:mc=")"),
              std::string::npos);
    EXPECT_NE(root.find(R"( mc:Ignorable="w14")"), std::string::npos);
    EXPECT_NE(xml.find(R"(<w:sdt><w:sdtPr><w:id w:val="8"/><w14:checkbox><w14:checked w14:val="0"/>)"
                       R"(<w14:checkedState w14:val="2612" w14:font="DejaVu Sans"/>)"),
              std::string::npos);
    EXPECT_EQ(well_formed_root_name(xml), "w:document");

    // A second check box declares nothing again.
    ASSERT_TRUE(insert_check_box(doc, 0, 0));
    const std::string again = doc.body.to_xml();
    // The first and the last occurrence fall at the same offset when there is just one
    // declaration.
    EXPECT_EQ(again.find("xmlns:w14"), again.rfind("xmlns:w14"));
    EXPECT_EQ(well_formed_root_name(again), "w:document");
}

TEST(CheckBox, InsertOutsideAParagraphChangesNothing) {
    Document doc = document_with_body(R"(<w:tbl><w:tr><w:tc><w:p/></w:tc></w:tr></w:tbl><w:p/>)");
    const std::string before = doc.body.to_xml();
    // Block 0 is a table and the body has two blocks, so these calls cover a block of the wrong
    // kind and an index past the end.
    EXPECT_FALSE(insert_check_box(doc, 0, 0));
    EXPECT_FALSE(insert_check_box(doc, 5, 0));
    EXPECT_EQ(doc.body.to_xml(), before);
}

TEST(CheckBox, StateReadsItsValueWords) {
    const auto box = [](std::string_view checked) {
        return "<w:sdtPr><w14:checkbox>" + std::string(checked) + "</w14:checkbox></w:sdtPr>";
    };
    EXPECT_EQ(check_box_state(box(R"(<w14:checked w14:val="true"/>)")), CheckBoxState::Checked);
    EXPECT_EQ(check_box_state(box(R"(<w14:checked w14:val="on"/>)")), CheckBoxState::Checked);
    EXPECT_EQ(check_box_state(box(R"(<w14:checked w14:val="false"/>)")), CheckBoxState::Unchecked);
    // An attribute other than w14:val still makes it a check box, read as unchecked; with no
    // attributes at all, as in the next case, it is none.
    EXPECT_EQ(check_box_state(box(R"(<w14:checked w14:other="1"/>)")), CheckBoxState::Unchecked);
    EXPECT_EQ(check_box_state(box("<w14:checked/>")), CheckBoxState::NotACheckBox);
    EXPECT_EQ(check_box_state(R"(<w:r><w:t>x</w:t></w:r>)"), CheckBoxState::NotACheckBox);
}

TEST(CheckBox, SymbolsFallBackPerValue) {
    // Each value falls back alone: "zz" is no hexadecimal number, so the checked symbol stays
    // U+2612 while its font is taken and unescaped. "+00a3" is read as U+00A3 despite the sign and
    // the lower case, and the missing font gets the default.
    const auto symbols = check_box_symbols(
        R"(<w14:checkbox><w14:checkedState w14:val="zz" w14:font="A &amp; B"/><w14:uncheckedState w14:val="+00a3"/></w14:checkbox>)");
    ASSERT_TRUE(symbols);
    EXPECT_EQ(symbols->checked, U'\u2612');
    EXPECT_EQ(symbols->checked_font, "A & B");
    EXPECT_EQ(symbols->unchecked, U'\u00A3');
    EXPECT_EQ(symbols->unchecked_font, "DejaVu Sans");
    EXPECT_FALSE(check_box_symbols("<w:r/>"));
}

TEST(CheckBox, ToggleFlipsStateAndGlyphAndKeepsRunFormatting) {
    const auto symbols = check_box_symbols(checked_box);
    ASSERT_TRUE(symbols);
    const auto off = set_check_box_state(checked_box, false, *symbols);
    ASSERT_TRUE(off);
    EXPECT_EQ(check_box_state(*off), CheckBoxState::Unchecked);
    // The font element goes in front of the kept w:b and w:color, and the symbol in the text
    // changes along with the state.
    EXPECT_NE(
        off->find(R"(<w:sdtContent><w:r><w:rPr><w:rFonts w:ascii="MS Gothic" w:eastAsia="MS Gothic" )"
                  R"(w:hAnsi="MS Gothic" w:hint="eastAsia"/><w:b/><w:color w:val="FF0000"/></w:rPr><w:t>☐</w:t></w:r>)"
                  R"(</w:sdtContent>)"),
        std::string::npos)
        << *off;
    const auto on = set_check_box_state(*off, true, *symbols);
    ASSERT_TRUE(on);
    EXPECT_EQ(check_box_state(*on), CheckBoxState::Checked);
    EXPECT_NE(on->find("<w:t>☒</w:t>"), std::string::npos);
    // The fragment declares neither prefix, so a wrapper binds both before the check.
    const std::string wrapped = "<w:p xmlns:w=\"urn:w\" xmlns:w14=\"urn:w14\">" + *on + "</w:p>";
    EXPECT_EQ(well_formed_root_name(wrapped), "w:p");
}

TEST(CheckBox, ToggleAddsMissingSymbolsAndEscapesFonts) {
    CheckBoxSymbols symbols;
    symbols.checked_font = "Odd \"Font\"";
    // With no symbol elements and an empty w:sdtContent, both elements must be added after
    // w14:checked and a run created. The quotes in the font name must come out escaped in each
    // attribute.
    const auto on = set_check_box_state(
        R"(<w:sdt><w:sdtPr><w14:checkbox><w14:checked w14:val="0"/></w14:checkbox></w:sdtPr><w:sdtContent/></w:sdt>)",
        true, symbols);
    ASSERT_TRUE(on);
    EXPECT_EQ(*on,
              R"(<w:sdt><w:sdtPr><w14:checkbox><w14:checked w14:val="1"/>)"
              R"(<w14:checkedState w14:val="2612" w14:font="Odd &quot;Font&quot;"/>)"
              R"(<w14:uncheckedState w14:val="2610" w14:font="DejaVu Sans"/></w14:checkbox></w:sdtPr>)"
              R"(<w:sdtContent><w:r><w:rPr><w:rFonts w:ascii="Odd &quot;Font&quot;" w:eastAsia="Odd &quot;Font&quot;" )"
              R"(w:hAnsi="Odd &quot;Font&quot;" w:hint="eastAsia"/></w:rPr><w:t>☒</w:t></w:r></w:sdtContent></w:sdt>)");
    // Without a w:sdtContent there is nowhere to show the symbol, so the result is none.
    EXPECT_FALSE(set_check_box_state(
        R"(<w:sdt><w:sdtPr><w14:checkbox><w14:checked w14:val="0"/></w14:checkbox></w:sdtPr></w:sdt>)", true, symbols));
}

}  // namespace
}  // namespace docx
