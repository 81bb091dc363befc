/*
 * Checks the pages that paint_document_for_export gives for a document against the document's own
 * words, changes and pictures. Each test takes a document from a sample file or from XML written
 * in place, exports it under a markup mode, and sorts the painted items by kind. Text is mostly
 * compared word by word rather than item by item, because one line may be painted in several
 * pieces. The session is shared state: several tests put screen settings into session.view first,
 * so that a setting reaching the export would show in the sizes or words they check.
 */
#include "voru/export/export_drawing.hpp"

#include "docx/review/tracked_changes.hpp"
#include "docx/tests/zip_test_support.hpp"
#include "voru/export/tests/document_words.hpp"
#include "voru/layout/pages/layout_driver.hpp"
#include "voru/layout/pages/pagination.hpp"
#include "voru/layout/paint/tests/paint_test_support.hpp"
#include "voru/layout/tests/layout_test_support.hpp"
#include "voru/layout/text/paragraph_runs.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <tuple>

namespace voru {
namespace {

using test::words_of;

// The tests paint with the layout fixture's `session`; the two helpers here pick out one kind of
// item and keep paint order, so order can be checked as well as content.
class ExportDrawing : public test::LayoutTest {
protected:
    static std::vector<std::string> texts(const PaintPage& page) {
        std::vector<std::string> out;
        for (const PaintItem& item : page.items)
            if (const auto* text = std::get_if<PaintText>(&item.kind)) out.push_back(text->text);
        return out;
    }
    // The pointers point into `pages`, so the list must outlive the result and stay unchanged;
    // don't pass a temporary.
    static std::vector<const PaintImage*> images(const PaintList& pages) {
        std::vector<const PaintImage*> out;
        for (const PaintPage& page : pages)
            for (const PaintItem& item : page.items)
                if (const auto* image = std::get_if<PaintImage>(&item.kind)) out.push_back(image);
        return out;
    }
};

// Compares the export with a separate layout of the same document for the page count, and with the
// body's words for content and order.
TEST_F(ExportDrawing, LongDocumentWholeAndInReadingOrder) {
    auto opened = docx::Document::open(docx::test::read_test_file("long.docx"));
    ASSERT_TRUE(opened);
    const docx::Document& long_document = *opened;
    // The export must ignore this: an A4 page scaled by it would be about 1190.6 wide instead of
    // the 595.3 checked below.
    session.view.zoom = 2;
    const PaintList pages = paint_document_for_export(session, long_document, 1, 1, MarkupMode::NoMarkup);

    // One page per laid-out page, A4 in points.
    const ViewFlags print = print_view_flags(session.view, MarkupMode::NoMarkup);
    // The second layout has to run under the print flags the export uses, not the zoomed screen
    // flags, or its page breaks need not match. Both layout_document and paginate below read
    // session.view, so the flags are set before them.
    const ScopedViewFlags scoped(session.view, print);
    const LayoutResult layout = layout_document(session, long_document, 1, 1);
    const auto frames = paginate(layout.layout->blocks, layout.layout->section_setups, 0, 0, session.view,
                                 {layout.footnotes.get(), layout.endnotes.get()});
    // Counts just the frames at column offset 0, so that further columns on a page are not taken
    // for pages of their own.
    EXPECT_EQ(pages.size(), static_cast<std::size_t>(std::ranges::count(frames, 0.0F, &PageFrame::column_offset)));
    ASSERT_GT(pages.size(), 20U);
    EXPECT_NEAR(pages[0].width, 595.3F, 0.1F);
    EXPECT_NEAR(pages[0].height, 841.9F, 0.1F);

    std::vector<std::string> painted;
    bool document_colour = false;
    std::size_t cell_lines = 0;
    for (const PaintPage& page : pages) {
        for (const PaintItem& item : page.items) {
            if (const auto* text = std::get_if<PaintText>(&item.kind)) {
                EXPECT_LE(text->face, 3);
                EXPECT_GT(text->size, 0);
                // One run in this colour anywhere is enough; it shows that colours set in the
                // document reach the painted text.
                document_colour |= text->r == 15 && text->g == 23 && text->b == 42;
                // Each item is split by itself, so a word painted in two items gives two entries
                // here; first_missing_word joins up to three neighbouring entries again when it
                // compares.
                for (std::string& word : words_of(text->text)) painted.push_back(std::move(word));
            } else if (std::holds_alternative<PaintLine>(item.kind)) {
                ++cell_lines;
            }
        }
    }
    EXPECT_TRUE(document_colour);
    EXPECT_GT(cell_lines, 80U);  // the borders of the tables' cells

    // Every word of the body, in order, among the painted words (list numbers come between).
    std::vector<std::string> body_words;
    test::append_block_words(body_words, long_document.body);
    // Gives the index of the first body word without a match, or the number of body words when all
    // match. With body words a, b, c and painted words a, 1., c it gives 1: the search for b runs
    // to the end of the painted words. Painted extras alone do no harm.
    const std::size_t missing = test::first_missing_word(body_words, painted);
    EXPECT_EQ(missing, body_words.size()) << "missing from the export: word " << missing;
    // Keeps the check above from passing on nothing: with no body words, `missing` and the size
    // would both be 0.
    EXPECT_GT(body_words.size(), 10'000U);
}

// Two things are checked for each export: session.view comes back equal to what it was, and the
// page shows the words of the requested markup mode without hidden text or screen marks.
TEST_F(ExportDrawing, ViewFlagsStayAndScreenOnlyMarksNeverShow) {
    const docx::Document changed = test::document_with_body(
        R"(<w:p><w:r><w:t xml:space="preserve">kept </w:t></w:r>)"
        R"(<w:ins w:id="1" w:author="A"><w:r><w:t xml:space="preserve">added </w:t></w:r></w:ins>)"
        R"(<w:del w:id="2" w:author="A"><w:r><w:delText>removed</w:delText></w:r></w:del>)"
        R"(<w:r><w:rPr><w:vanish/></w:rPr><w:t>hidden</w:t></w:r></w:p>)"
        R"(<w:p><w:fldSimple w:instr=" MERGEFIELD Name "><w:r><w:t>Name</w:t></w:r></w:fldSimple></w:p>)");
    ViewFlags screen;
    screen.zoom = 2.5F;
    screen.geometry_mode = PageGeometryMode::Web;
    // Differs on purpose from the modes passed to the export. If this one were used, both "added"
    // and "removed" would be painted and neither expected list would match.
    screen.markup_mode = MarkupMode::AllMarkup;
    screen.formatting_marks = true;
    screen.merge_field_shading = true;
    screen.text_spacing = true;
    screen.dark_page = true;
    screen.pages_across = 3;
    session.view = screen;

    // The whole list is compared, so a stray word, such as a formatting mark painted by itself or
    // the vanished "hidden", fails the test just as a lost one does.
    const auto all_words = [](const PaintList& list) {
        std::vector<std::string> words;
        for (const PaintPage& page : list)
            for (const std::string& text : texts(page))
                for (std::string& word : words_of(text)) words.push_back(std::move(word));
        return words;
    };
    const PaintList accepted = paint_document_for_export(session, changed, 7, 1, MarkupMode::NoMarkup);
    EXPECT_EQ(session.view, screen);
    EXPECT_EQ(all_words(accepted), (std::vector<std::string>{"kept", "added", "Name"}));
    // Same document id and revision as the call before, with another mode: the result must follow
    // the mode and not repeat the accepted words.
    const PaintList original = paint_document_for_export(session, changed, 7, 1, MarkupMode::Original);
    EXPECT_EQ(session.view, screen);
    EXPECT_EQ(all_words(original), (std::vector<std::string>{"kept", "removed", "Name"}));
    // No merge-field shading: nothing but text on the page.
    for (const PaintItem& item : accepted.at(0).items) EXPECT_TRUE(std::holds_alternative<PaintText>(item.kind));
    // 8.5 inches at 72 points each, for a body that sets no page size; the zoom of 2.5 would have
    // made it 1530.
    EXPECT_FLOAT_EQ(accepted[0].width, 612);
}

// A paragraph in a table cell shows its tracked changes by the markup mode exactly as
// the same paragraph does in the body, kept as written or not: coloured and underlined
// or struck through under All markup, the deletion gone under No markup.
TEST_F(ExportDrawing, CellParagraphsShowTrackedChangesAsTheBodyDoes) {
    const std::string changes = R"(<w:ins w:id="1" w:author="A"><w:r><w:t xml:space="preserve">added </w:t></w:r></w:ins>)"
                                R"(<w:del w:id="2" w:author="A"><w:r><w:delText>removed</w:delText></w:r></w:del>)";
    const std::string plain = R"(<w:p><w:r><w:t xml:space="preserve">kept </w:t></w:r>)" + changes + "</w:p>";
    // Differs from `plain` by a bold first run that carries a tracked formatting change. That
    // change is not itself shown as a revision: the expected flags for "kept" are all false under
    // All markup too.
    const std::string kept_as_written =
        R"(<w:p><w:r><w:rPr><w:b/><w:rPrChange w:id="3" w:author="A"><w:rPr/></w:rPrChange></w:rPr>)"
        R"(<w:t xml:space="preserve">kept </w:t></w:r>)" +
        changes + "</w:p>";
    // The empty paragraph after the table adds no word, so one expected list serves both the cell
    // and the body.
    const auto in_cell = [](const std::string& paragraph) {
        return R"(<w:tbl><w:tblGrid><w:gridCol w:w="6000"/></w:tblGrid><w:tr><w:tc>)" + paragraph +
               "</w:tc></w:tr></w:tbl><w:p/>";
    };
    // Each painted word with whether it is struck through, underlined and in the revision colour.
    using Shown = std::tuple<std::string, bool, bool, bool>;
    // A run's decoration flags are copied to each word in it, so the result does not depend on how
    // the words are grouped into runs. The comparison with kRevisionColour covers four channels;
    // the fixed 255 means that colour has to be opaque to match.
    const auto shown = [&](const std::string& body, MarkupMode mode) {
        std::vector<Shown> out;
        for (const PaintPage& page : paint_document_for_export(session, test::document_with_body(body), 1, 1, mode))
            for (const PaintItem& item : page.items)
                if (const auto* text = std::get_if<PaintText>(&item.kind))
                    for (std::string& word : words_of(text->text))
                        out.emplace_back(std::move(word), text->strike, text->underline,
                                         platform::Rgba{text->r, text->g, text->b, 255} == kRevisionColour);
        return out;
    };
    struct Case {
        MarkupMode mode;
        std::vector<Shown> words;
    };
    const Case cases[] = {
        {MarkupMode::AllMarkup,
         {{"kept", false, false, false}, {"added", false, true, true}, {"removed", true, false, true}}},
        {MarkupMode::NoMarkup, {{"kept", false, false, false}, {"added", false, false, false}}},
        {MarkupMode::Original, {{"kept", false, false, false}, {"removed", false, false, false}}},
    };
    for (const Case& c : cases)
        for (const std::string& paragraph : {plain, kept_as_written}) {
            // All the combinations fail on the same two lines below, so the traces add the mode's
            // number and the paragraph's XML to the message.
            SCOPED_TRACE(static_cast<int>(c.mode));
            SCOPED_TRACE(paragraph);
            EXPECT_EQ(shown(in_cell(paragraph), c.mode), c.words);
            EXPECT_EQ(shown(paragraph, c.mode), c.words);
        }
}

// Under All markup every tracked insertion of a reviewed document is drawn coloured and
// underlined, also in a paragraph whose own mark is tracked (kept as written), and
// nothing else is drawn so.
TEST_F(ExportDrawing, EveryInsertionOfAReviewedDocumentIsDrawnAsInserted) {
    auto opened = docx::Document::open(docx::test::read_test_file("review.docx"));
    ASSERT_TRUE(opened);
    const docx::Body& body = opened->body;
    std::string inserted;
    std::size_t insertions = 0;
    for (std::size_t i = 0; i < body.blocks.size(); ++i)
        for (const docx::TrackedChange& change : docx::list_changes(body.block_xml(i)))
            if (change.kind == docx::ChangeKind::Insert) {
                // The space keeps the last word of one insertion from running into the first of
                // the next; words_of drops any surplus.
                inserted += change.text + " ";
                ++insertions;
            }
    // Pins the sample file's content: with no insertions listed, an export that marks nothing
    // would pass the comparison at the end.
    EXPECT_EQ(insertions, 2U);
    std::string drawn_inserted;
    // Underlined, not struck and in the revision colour together mean inserted: a deletion is
    // struck through, and text underlined by its own formatting lacks the colour. The final
    // comparison is exact in both directions, so ordinary text drawn this way fails as well.
    for (const PaintPage& page : paint_document_for_export(session, *opened, 1, 1, MarkupMode::AllMarkup))
        for (const PaintItem& item : page.items)
            if (const auto* text = std::get_if<PaintText>(&item.kind);
                text && text->underline && !text->strike &&
                platform::Rgba{text->r, text->g, text->b, 255} == kRevisionColour)
                drawn_inserted += text->text + " ";
    EXPECT_EQ(words_of(drawn_inserted), words_of(inserted));
}

// A paragraph with an inline picture of 2 by 1 inches, relationship `id`, between words.
std::string picture_paragraph(const std::string& id) {
    // The extent is in EMU, 914400 to the inch, so the picture is 144 by 72 points. The srcRect
    // value is in thousandths of a percent: 20000 crops 20% off the top.
    return R"(<w:p><w:r><w:t xml:space="preserve">see </w:t></w:r><w:r><w:drawing><wp:inline>)"
           R"(<wp:extent cx="1828800" cy="914400"/><a:graphic><a:graphicData><pic:pic><pic:blipFill>)"
           R"(<a:blip r:embed=")" +
           id +
           R"("/><a:srcRect t="20000"/></pic:blipFill></pic:pic></a:graphicData></a:graphic></wp:inline>)"
           R"(</w:drawing></w:r><w:r><w:t xml:space="preserve"> here</w:t></w:r></w:p>)";
}

// Pictures must carry the unchanged bytes of their package parts and be placed in points, whatever
// the screen zoom.
TEST_F(ExportDrawing, PicturesFromTheirPartsInPoints) {
    auto opened = docx::Document::open(docx::test::read_test_file("pictures.docx"));
    ASSERT_TRUE(opened);
    const docx::Document& document = *opened;
    session.view.zoom = 3;
    const PaintList pages = paint_document_for_export(session, document, 2, 1, MarkupMode::NoMarkup);
    ASSERT_FALSE(pages.empty());

    // A part that cannot be read is reported by name and gives an empty string, so the test goes
    // on to its other checks.
    const auto part = [&](const char* name) {
        const auto bytes = document.package.read_part_bytes(name);
        EXPECT_TRUE(bytes) << name;
        return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
    };
    const auto found = images(pages);
    ASSERT_EQ(found.size(), 2U);
    // The inline PNG of 3.0 x 2.0 cm, then the floating JPEG of 6.0 x 3.75 cm.
    constexpr float kPointsPerCm = 72 / 2.54F;
    EXPECT_EQ(found[0]->bytes, part("word/media/image1.png"));
    EXPECT_EQ(found[1]->bytes, part("word/media/image2.jpeg"));
    // Width and height in centimetres, in paint order. At about 28.35 points per centimetre the
    // first picture is 85.04 by 56.69 points and the second 170.08 by 106.30.
    const float sizes[2][2] = {{3.0F, 2.0F}, {6.0F, 3.75F}};
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_NEAR(found[i]->width, sizes[i][0] * kPointsPerCm, 0.05F) << i;
        EXPECT_NEAR(found[i]->height, sizes[i][1] * kPointsPerCm, 0.05F) << i;
        EXPECT_GE(found[i]->x, 0) << i;
        EXPECT_LE(found[i]->x + found[i]->width, pages[0].width) << i;
        EXPECT_GE(found[i]->y, 0) << i;
        EXPECT_LE(found[i]->y + found[i]->height, pages[0].height) << i;
    }
    // The floating picture is right-aligned: it ends on the right margin, past the inline one.
    EXPECT_GT(found[1]->x, found[0]->x + found[0]->width);

    // The text box is painted in front of the body: its text comes after every body line
    // of its page, and the pictures come before the body.
    const auto& items = pages[0].items;
    const auto first_text =
        std::ranges::find_if(items, [](const PaintItem& item) { return std::holds_alternative<PaintText>(item.kind); });
    const auto picture = std::ranges::find_if(
        items, [](const PaintItem& item) { return std::holds_alternative<PaintImage>(item.kind); });
    // A missing picture fails here too, since its search ends at items.end(), which is not before
    // any text.
    EXPECT_LT(picture - items.begin(), first_text - items.begin());
    const std::vector<std::string> painted = texts(pages[0]);
    const auto box = std::ranges::find_if(painted, [](const std::string& t) { return t.starts_with("Text box:"); });
    ASSERT_NE(box, painted.end());
    EXPECT_TRUE(std::ranges::any_of(box, painted.end(), [](const std::string& t) { return t.contains("second"); }));
    // Starts at the box's own first text and runs to the end of the page: words of the body found
    // from there on would mean the box was painted too early.
    for (auto later = box; later != painted.end(); ++later)
        EXPECT_FALSE(later->contains("Nevertheless") || later->contains("In addition")) << *later;
}

TEST_F(ExportDrawing, PictureWithoutItsPartIsLeftOut) {
    using docx::test::relationship;
    // Of the pictures below, rId5 has its part, rId6 names a part the package lacks, rId7 a target
    // outside the package, and rId9 has no relationship at all.
    const std::string rels = docx::test::rels_part(relationship("rId5", "image", "media/image1.png") +
                                                   relationship("rId6", "image", "media/missing.png") +
                                                   relationship("rId7", "image", "../../etc/passwd"));
    // The usable picture stands second, so it must survive an unusable one before it as well as
    // those after it.
    const docx::Document document = test::document_with_body(
        picture_paragraph("rId6") + picture_paragraph("rId5") + picture_paragraph("rId7") + picture_paragraph("rId9"),
        "", {{"word/_rels/document.xml.rels", rels}, {"word/media/image1.png", "PNG BYTES"}});
    const PaintList pages = paint_document_for_export(session, document, 3, 1, MarkupMode::NoMarkup);
    ASSERT_EQ(pages.size(), 1U);
    const auto found = images(pages);
    ASSERT_EQ(found.size(), 1U);
    // These bytes are no real PNG, so the export passes them on without decoding, and the size
    // checked next comes from the drawing's extent rather than from the image.
    EXPECT_EQ(found[0]->bytes, "PNG BYTES");
    EXPECT_FLOAT_EQ(found[0]->width, 144);
    EXPECT_FLOAT_EQ(found[0]->height, 72);
    EXPECT_FLOAT_EQ(found[0]->crop_top, 0.2F);
    // The text around every picture is painted all the same.
    std::vector<std::string> words;
    for (const std::string& text : texts(pages[0]))
        for (std::string& word : words_of(text)) words.push_back(std::move(word));
    // One from each of the four paragraphs, though three of them lose their picture.
    EXPECT_EQ(std::ranges::count(words, "see"), 4);
    EXPECT_EQ(std::ranges::count(words, "here"), 4);
}

}  // namespace
}  // namespace voru
