/*
 * Lays out small footnote documents and checks which notes come out, what text they show and where
 * their lines stand. Each test assembles footnote XML from the string helpers; the fixture wraps
 * it in a package whose body references footnotes 2 and 3, opens that and lays it out. The results
 * are then read back as ids, glyph text, offsets and heights.
 */
#include "voru/layout/body/notes_layout.hpp"

#include "docx/tests/package_builder.hpp"
#include "docx/tests/zip_test_support.hpp"
#include "voru/layout/tests/layout_test_support.hpp"

#include <gtest/gtest.h>
#include <string>

namespace voru {
namespace {

// The id, type and content go in verbatim, so a caller can pass broken XML on purpose. An empty
// type leaves the attribute out altogether, which is a different input from the explicit "normal"
// type.
std::string note(std::string_view id, std::string_view type, std::string_view content) {
    std::string xml = "<w:footnote w:id=\"";
    xml.append(id).append("\"");
    if (!type.empty()) xml.append(" w:type=\"").append(type).append("\"");
    return xml.append(">").append(content).append("</w:footnote>");
}

std::string paragraph(std::string_view text, std::string_view ppr = "") {
    return "<w:p>" + std::string(ppr) + "<w:r><w:t>" + std::string(text) + "</w:t></w:r></w:p>";
}

constexpr std::string_view kOwnMark =
    "<w:r><w:rPr><w:rStyle w:val=\"FootnoteCharacters\"/></w:rPr><w:footnoteRef/></w:r>";
constexpr std::string_view kSpaceAfter = "<w:pPr><w:spacing w:after=\"120\"/></w:pPr>";

class NotesLayoutTest : public test::LayoutTest {
protected:
    // A document whose paragraph references footnotes 2 and 3, with `notes` as its
    // footnotes part.
    NotesLayout layout_with(const std::string& notes) {
        using namespace docx::test;
        const std::string body =
            "<w:document><w:body><w:p><w:r><w:footnoteReference w:id=\"2\"/></w:r>"
            "<w:r><w:footnoteReference w:id=\"3\"/></w:r></w:p></w:body></w:document>";
        auto document = docx::Document::open(make_archive({
            {"[Content_Types].xml", content_types_part},
            {"_rels/.rels", rels_part(relationship("rId1", "officeDocument", "/word/document.xml"))},
            {"word/document.xml", body},
            {"word/_rels/document.xml.rels", rels_part(relationship("rId1", "footnotes", "footnotes.xml"))},
            {"word/footnotes.xml", "<w:footnotes xmlns:w=\"urn:w\">" + notes + "</w:footnotes>"},
        }));
        EXPECT_TRUE(document);
        // The expectation above records a failure but does not stop the function, so this return
        // keeps the next line from dereferencing a document that did not open.
        if (!document) return {};
        return layout_notes(session, *document, 400, docx::NoteKind::Footnote);
    }

    // Lines are joined with nothing between them, so two paragraphs "Before" and "after" read as
    // "Beforeafter".
    static std::u32string shown(const NoteLayout& layout) {
        std::u32string out;
        for (const PlacedGalley& line : layout.galleys) {
            for (const platform::Glyph& glyph : line.galley->glyphs()) out += glyph.chr;
        }
        return out;
    }
};

TEST_F(NotesLayoutTest, OrdinaryNotesOnlyWithTheirOwnMarkInSuperscript) {
    // Five notes go in and three are expected: the two separator types drop out, while 77 stays
    // although the body never references it.
    const NotesLayout layout = layout_with(
        note("0", "separator", "<w:p><w:r><w:separator/></w:r></w:p>") +
        note("1", "continuationSeparator", "<w:p><w:r><w:continuationSeparator/></w:r></w:p>") +
        note("2", "", "<w:p>" + std::string(kOwnMark) + "<w:r><w:t xml:space=\"preserve\"> Two</w:t></w:r></w:p>") +
        note("3", "normal",
             paragraph("Before") + "<w:tbl><w:tr><w:tc><w:p><w:r><w:t>cell</w:t></w:r></w:p></w:tc></w:tr></w:tbl>" +
                 paragraph("after")) +
        note("77", "", "<w:p>" + std::string(kOwnMark) + "<w:r><w:t>Unreferenced</w:t></w:r></w:p>"));

    ASSERT_EQ(layout.notes.size(), 3U);
    EXPECT_EQ(layout.notes[0].id, 2);
    // The mark reads 1, not 2: it follows the place of the note's reference in the body, not its
    // id. The space comes from the preserved text.
    EXPECT_EQ(shown(layout.notes[0]), U"1 Two");
    const platform::LayoutJob& job = layout.notes[0].galleys.at(0).galley->job();
    // Section 0 is the mark, raised to the top of the line; section 1 is the note's own text.
    EXPECT_EQ(job.sections.at(0).format.valign, platform::VerticalAlign::Top);
    EXPECT_EQ(job.sections.at(1).format.valign, platform::VerticalAlign::Bottom);

    EXPECT_EQ(layout.notes[1].id, 3);
    EXPECT_EQ(shown(layout.notes[1]), U"Beforeafter");  // the table is not shown
    ASSERT_EQ(layout.notes[1].galleys.size(), 2U);
    // The joined text alone would not show that the paragraphs stand one below the other, so their
    // offsets are compared too.
    EXPECT_GT(layout.notes[1].galleys[1].y, layout.notes[1].galleys[0].y);

    EXPECT_EQ(layout.notes[2].id, 77);
    EXPECT_EQ(shown(layout.notes[2]), U"Unreferenced");  // an empty mark
}

TEST_F(NotesLayoutTest, HeightsIncludeSpaceAfterAndLeftIndents) {
    // The same two paragraphs without spacing give the base height, so the test does not depend on
    // the font's line height.
    const float plain = layout_with(note("2", "", paragraph("One") + paragraph("Two"))).notes.at(0).height;
    const NotesLayout spaced =
        layout_with(note("2", "", paragraph("One", kSpaceAfter) + paragraph("Two", kSpaceAfter)));
    // 120 twentieths of a point are 6 pt, or 8 units at 96 per inch; two paragraphs give 16, so
    // the space after the last one counts as well.
    EXPECT_FLOAT_EQ(spaced.notes.at(0).height, plain + 16.0F);  // 6 pt after each at zoom 1

    const NotesLayout indented =
        layout_with(note("2", "", paragraph("Indented", "<w:pPr><w:ind w:left=\"720\"/></w:pPr>")));
    // 720 twentieths of a point are 36 pt, which is half an inch or 48 units.
    EXPECT_FLOAT_EQ(indented.notes.at(0).galleys.at(0).x, 48.0F);
}

TEST_F(NotesLayoutTest, NotesWhoseContentDoesNotReadAreLeftOut) {
    // Note 2 leaves its text, run and paragraph open when the footnote closes. Only that note may
    // be lost: the one after it must still be laid out.
    const NotesLayout layout = layout_with(note("2", "", "<w:p><w:r><w:t>cut off") + note("3", "", paragraph("Fine")));
    ASSERT_EQ(layout.notes.size(), 1U);
    EXPECT_EQ(layout.notes[0].id, 3);
    EXPECT_EQ(shown(layout.notes[0]), U"Fine");
}

}  // namespace
}  // namespace voru
