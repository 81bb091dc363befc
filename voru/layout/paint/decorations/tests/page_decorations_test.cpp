/*
 * Checks how page decorations are read from a document and kept in a cache. Colour strings, border
 * lines and line numbering tags are tested on their own first, then whole documents are read into
 * a record with one entry per section. The last tests cover the cache, which hands back the same
 * record while its key stands still and uses the layout's splice to reread just the changed blocks
 * after an edit. For that to work, the splice must start from the generation the cache already
 * holds.
 */
#include "voru/layout/paint/decorations/page_decorations.hpp"

#include "docx/sections/watermark.hpp"
#include "docx/tests/package_builder.hpp"
#include "voru/layout/paint/decorations/border_lines.hpp"
#include "voru/layout/tests/body_layout_support.hpp"
#include "voru/layout/tests/layout_test_support.hpp"

#include <gtest/gtest.h>

namespace voru {
namespace {

using docx::test::content_types_part;
using docx::test::relationship;
using docx::test::rels_part;

// The root element is left open, so whatever is appended must end with the closing document tag.
// Keeping the body out lets a test put a background element in front of it.
const std::string kRoot = "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">";

// Builds the smallest package these tests need: the content types, the root relationship that
// leads to the main part, and that part itself.
docx::Document document_of(const std::string& document_xml) {
    auto document = docx::Document::open(docx::test::make_archive({
        {"[Content_Types].xml", content_types_part},
        {"_rels/.rels", rels_part(relationship("rId1", "officeDocument", "/word/document.xml"))},
        {"word/document.xml", document_xml},
    }));
    EXPECT_TRUE(document);
    return *std::move(document);
}

TEST(DecorHexToColour, ReadsColourAttributes) {
    struct Case {
        std::string_view text;
        std::optional<platform::Rgba> colour;
    };
    // Leading hash signs are stripped, however many there are in these cases, and exactly six
    // characters must remain. That rules out 00FF0 with five and 0x00FF00 with eight. A plus sign
    // takes one of the six places, so +0000F reads as 0x0000F, which is blue 15; a minus sign or a
    // space inside is refused though the length fits.
    const Case cases[] = {
        {"#00FF00", platform::Rgba{0, 255, 0, 255}},
        {"##00ff00", platform::Rgba{0, 255, 0, 255}},
        {"FFFF00", platform::Rgba{255, 255, 0, 255}},
        {"+0000F", platform::Rgba{0, 0, 15, 255}},
        {"00FF0", std::nullopt},
        {"0x00FF00", std::nullopt},
        {"auto", std::nullopt},
        {"", std::nullopt},
        {"-0000F", std::nullopt},
        {"00 FF0", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(decor_hex_to_colour(c.text), c.colour) << c.text;
}

TEST(PushBorderLine, WidthAndStyles) {
    const ViewFlags view;
    PageShapes shapes;
    // Sizes are eighths of a point: 2 is exactly the quarter point floor, and 1 would be an eighth
    // of a point and is raised to it. The last two arguments point to the inside of the box and
    // matter for styles with a second line.
    push_border_line(shapes, view, 0, 100, 200, 100, {2, docx::BorderStyle::Single, {}}, 0, 1);
    push_border_line(shapes, view, 0, 100, 200, 100, {1, docx::BorderStyle::Dashed, {}}, 0, 1);
    ASSERT_EQ(shapes.size(), 2U);
    // A quarter point at zoom 1, also for a size below it.
    EXPECT_NEAR(std::get<ShapeLine>(shapes[0].kind).width, 0.3333F, 1e-4);
    EXPECT_NEAR(std::get<ShapeLine>(shapes[1].kind).width, 0.3333F, 1e-4);
    EXPECT_FALSE(std::get<ShapeLine>(shapes[0].kind).dashed);
    EXPECT_TRUE(std::get<ShapeLine>(shapes[1].kind).dashed);

    // A double bottom border draws its second line 2 x width above the first.
    for (const auto style :
         {docx::BorderStyle::Double, docx::BorderStyle::Triple, docx::BorderStyle::ThinThickSmallGap}) {
        PageShapes twin;
        // The direction 0, -1 means that the inside lies above, as for a bottom border. Size 12 is
        // 1.5 pt or 2 px, so the second line lies at 100 - 4 = 96. The triple and thin-thick
        // styles are also drawn as just two lines.
        push_border_line(twin, view, 0, 100, 200, 100, {12, style, {255, 0, 0, 255}}, 0, -1);
        ASSERT_EQ(twin.size(), 2U);
        const auto& first = std::get<ShapeLine>(twin[0].kind);
        const auto& second = std::get<ShapeLine>(twin[1].kind);
        EXPECT_FLOAT_EQ(first.width, 1.5F * kPxPerPoint);  // 12 eighths of a point
        EXPECT_FLOAT_EQ(first.y1, 100);
        EXPECT_FLOAT_EQ(second.y1, 100 - 2 * first.width);
        EXPECT_FLOAT_EQ(second.y2, second.y1);
        EXPECT_EQ(second.colour, (platform::Rgba{255, 0, 0, 255}));
    }
}

TEST(PageDecorations, LineNumberingAttributes) {
    struct Case {
        std::string tag;
        std::uint32_t count_by, start;
        LineNumberRestart restart;
        std::optional<std::uint32_t> distance;
    };
    // The start attribute counts from zero while the stored value counts from one, so 9 becomes 10
    // and 0 or a missing one becomes 1. The largest 32-bit value stays as it is instead of
    // wrapping to 0. A countBy of 0 becomes 1, so that it can serve as a step. Text that is no
    // plain number, such as -2 or a distance with a leading space, is treated as missing, and
    // restart names must match in case or the numbering restarts on each page.
    const Case cases[] = {
        {R"(<w:lnNumType w:countBy="5"/>)", 5, 1, LineNumberRestart::EachPage, std::nullopt},
        {R"(<w:lnNumType w:countBy="0" w:start="0" w:restart="newPage"/>)", 1, 1, LineNumberRestart::EachPage,
         std::nullopt},
        {R"(<w:lnNumType w:start="9" w:restart="newSection" w:distance="360"/>)", 1, 10, LineNumberRestart::EachSection,
         360},
        {R"(<w:lnNumType w:start="-2" w:restart="continuous" w:distance=" 360"/>)", 1, 1, LineNumberRestart::Continuous,
         std::nullopt},
        {R"(<w:lnNumType w:start="4294967295" w:restart="Continuous"/>)", 1, 4294967295U, LineNumberRestart::EachPage,
         std::nullopt},
    };
    for (const Case& c : cases) {
        const auto numbering = line_numbering_of("<w:sectPr>" + c.tag + "</w:sectPr>");
        ASSERT_TRUE(numbering) << c.tag;
        EXPECT_EQ(numbering->count_by, c.count_by) << c.tag;
        EXPECT_EQ(numbering->start, c.start) << c.tag;
        EXPECT_EQ(numbering->restart, c.restart) << c.tag;
        EXPECT_EQ(numbering->distance, c.distance) << c.tag;
    }
    // Section properties without the numbering element give an empty result, not a numbering with
    // default values.
    EXPECT_FALSE(line_numbering_of("<w:sectPr><w:pgSz w:w=\"12240\"/></w:sectPr>"));
}

TEST(PageDecorations, OneEntryPerSectionAndTheBackground) {
    // Section properties inside a paragraph end a section at that paragraph, and those at the end
    // of the body describe the last one. This document therefore has two sections, the first with
    // a border and numbering and the second with neither.
    const std::string first_section =
        R"(<w:sectPr><w:pgBorders w:offsetFrom="page"><w:top w:val="double" w:sz="12" w:space="24" w:color="FF0000" w:shadow="1"/></w:pgBorders>)"
        R"(<w:lnNumType w:countBy="5"/></w:sectPr>)";
    const docx::Document document =
        document_of(kRoot + R"(<w:background w:color="FFFF00"/><w:body><w:p><w:pPr>)" + first_section +
                    R"(</w:pPr></w:p><w:p/><w:sectPr/></w:body></w:document>)");
    const PageDecorations decorations = read_page_decorations(document);
    EXPECT_EQ(decorations.background, (platform::Rgba{255, 255, 0, 255}));
    ASSERT_EQ(decorations.page_borders.size(), 2U);
    ASSERT_EQ(decorations.watermarks.size(), 2U);
    ASSERT_EQ(decorations.line_numbering.size(), 2U);
    ASSERT_TRUE(decorations.page_borders[0]);
    EXPECT_EQ(decorations.page_borders[0]->border.style, docx::BorderStyle::Double);
    EXPECT_TRUE(decorations.page_borders[0]->shadow);
    // The empty second section takes over nothing from the first: its entry exists but holds no
    // border, and the same goes for its numbering below.
    EXPECT_FALSE(decorations.page_borders[1]);
    EXPECT_EQ(decorations.line_numbering[0]->count_by, 5U);
    EXPECT_FALSE(decorations.line_numbering[1]);

    // Neither value names a colour, so the record holds no background at all, which is not the
    // same as a black or white one.
    for (const std::string colour : {"auto", ""}) {
        const auto plain =
            document_of(kRoot + R"(<w:background w:color=")" + colour + R"("/><w:body><w:p/></w:body></w:document>)");
        EXPECT_FALSE(read_page_decorations(plain).background) << colour;
    }
}

TEST(PageDecorations, WatermarksFromTheSectionHeaders) {
    docx::Document document = document_of(kRoot + "<w:body><w:p/><w:sectPr/></w:body></w:document>");
    // The watermark is written into section 0 by the library's own setter and read back, so the
    // test depends on both sides agreeing on how a header stores it.
    ASSERT_TRUE(docx::set_section_watermark(document, 0, docx::WatermarkSpec::for_text("DRAFT")));
    const PageDecorations decorations = read_page_decorations(document);
    ASSERT_EQ(decorations.watermarks.size(), 1U);
    ASSERT_TRUE(decorations.watermarks[0]);
    EXPECT_EQ(decorations.watermarks[0]->text, "DRAFT");
}

TEST(PageDecorations, CacheKeepsTheRecordUntilTheLayoutGenerationMoves) {
    const docx::Document document = document_of(kRoot + "<w:body><w:p/></w:body></w:document>");
    PageDecorationsCache cache;
    // The document itself never changes here; the two numbers alone decide whether the record is
    // reused. Holding on to first and edited keeps their addresses taken, so a new record cannot
    // compare equal to an old one by chance.
    const auto first = cache.get(document, 1, 7);
    EXPECT_EQ(cache.get(document, 1, 7), first);
    const auto edited = cache.get(document, 1, 8);
    EXPECT_NE(edited, first);
    EXPECT_NE(cache.get(document, 2, 8), edited);
}

// A body of `paragraphs` paragraphs, every third one boxed with a top border and shading.
std::string boxed_and_plain(std::size_t paragraphs) {
    std::string body;
    for (std::size_t i = 0; i < paragraphs; ++i)
        body += std::string("<w:p>") +
                (i % 3 == 0 ? R"(<w:pPr><w:pBdr><w:top w:val="single" w:sz="8"/></w:pBdr>)"
                              R"(<w:shd w:val="clear" w:fill="FFEE00"/></w:pPr>)"
                            : "") +
                "<w:r><w:t xml:space=\"preserve\">paragraph " + std::to_string(i) +
                " with words enough to wrap onto a second line of the page, and some more words</w:t></w:r></w:p>";
    return body;
}

// LayoutTest provides the text member from which each case builds a layout session of its own.
class PageDecorationsAfterEnter : public test::LayoutTest {};

// Enter in a boxed or a plain paragraph at the start, the middle and the end of bodies
// of two lengths: the cache's record after the layout's splice equals one read afresh,
// and only the two paragraphs the key left were read, however long the body.
TEST_F(PageDecorationsAfterEnter, OnlyTheNewParagraphsAreReadAndTheRecordIsAsReadAfresh) {
    struct Case {
        const char* where;
        std::size_t block;  // from the start, or the end where `from_end`
        std::size_t at;
        bool from_end = false;
    };
    // Whether a block is boxed follows from its remainder by 3: block 30 and block 0 are boxed,
    // block 31 is plain, and so is the last one, since 59 and 599 both leave 2.
    const std::vector<Case> cases{{"at the start", 0, 0},
                                  {"in a plain paragraph in the middle", 31, 9},
                                  {"in a boxed paragraph in the middle", 30, 4},
                                  {"at the end", 1, 0, true}};
    for (const std::size_t paragraphs : {60U, 600U}) {
        for (const Case& c : cases) {
            docx::Document document = test::document_of(boxed_and_plain(paragraphs));
            LayoutSession fresh{text};
            PageDecorationsCache cache;
            // This layout and the cache call after it set the starting point. Without a record for
            // this generation the later splice would have nothing to build on, and the cache would
            // read the whole body.
            const LayoutResult before = layout_document(fresh, document, 1, 1);
            (void)cache.get(document, 1, before.generation, before.splice);
            // The counter keeps running, so its value after the first full read is taken away from
            // the later one.
            const std::uint64_t read = cache.blocks_read();
            const std::size_t block = c.from_end ? paragraphs - c.block : c.block;
            ASSERT_TRUE(document.body.split_paragraph(block, c.at)) << c.where;
            const LayoutResult after = layout_document(fresh, document, 1, 2);
            ASSERT_TRUE(after.splice) << c.where;
            const std::shared_ptr<const PageDecorations> kept =
                cache.get(document, 1, after.generation, after.splice);
            EXPECT_EQ(cache.blocks_read() - read, 2U) << c.where << ", " << paragraphs;
            const PageDecorations afresh = read_page_decorations(document);
            // After the split there are 61 or 601 boxes. A splice that replaced one entry without
            // adding the second would fail here, before the loop could index past the end of the
            // shorter list.
            ASSERT_EQ(kept->paragraph_boxes.size(), afresh.paragraph_boxes.size()) << c.where;
            for (std::size_t i = 0; i < afresh.paragraph_boxes.size(); ++i) {
                const auto& a = kept->paragraph_boxes[i];
                const auto& b = afresh.paragraph_boxes[i];
                // Both must be null or neither, which makes the dereference below valid. The boxes
                // are compared by value because the fresh read has allocated its own.
                ASSERT_EQ(a == nullptr, b == nullptr) << c.where << ", block " << i;
                if (a) EXPECT_EQ(*a, *b) << c.where << ", block " << i;
            }
            // A splice from a generation the cache does not hold reads the whole body.
            const std::uint64_t before_stale = cache.blocks_read();
            // This comes last in the case because it makes the cache replace its record. The
            // altered splice claims to start 100 generations after the one held, so it cannot be
            // applied, and all 61 or 601 blocks are read again.
            BlocksSplice stale = *after.splice;
            stale.previous_generation = after.generation + 100;
            (void)cache.get(document, 1, after.generation + 101, stale);
            EXPECT_EQ(cache.blocks_read() - before_stale, document.body.blocks.size()) << c.where;
        }
    }
}

}  // namespace
}  // namespace voru
