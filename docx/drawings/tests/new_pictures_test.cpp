/*
 * Checks that a picture survives a save: image bytes are sniffed for their pixel size, stored in
 * the package, wrapped in an inline picture run, inserted into a body and read back after
 * reopening. The steps depend on each other, since the run needs the relationship id and file name
 * that add_image returns, and a drawing id worked out from the body. Two smaller tests look at the
 * run text and at the drawing ids without opening a document.
 */
#include "docx/drawings/new_pictures.hpp"

#include "docx/body/raw_runs.hpp"
#include "docx/document/document.hpp"
#include "docx/drawings/drawing_props.hpp"
#include "docx/drawings/pictures.hpp"
#include "docx/package/package.hpp"
#include "docx/package/relationships.hpp"
#include "docx/tests/zip_test_support.hpp"

#include <gtest/gtest.h>
#include <limits>

namespace docx {
namespace {

using std::string;

// An inch is 914400 EMU, so at 96 pixels per inch one pixel is 914400 / 96 = 9525.
constexpr std::int64_t kEmuPerPixel = 9525;

// The first raw run of the body that holds a drawing.
std::optional<string> first_drawing_run(const Document& document) {
    // Blocks are walked in order and the match is copied into an owned string, so the result does
    // not depend on the document staying alive.
    for (std::size_t i = 0; i < document.body.blocks.size(); ++i)
        for (const RawRun& run : raw_runs_with_offsets(document.body.blocks, i))
            if (run.xml.find("<w:drawing") != std::string_view::npos) return string(run.xml);
    return std::nullopt;
}

TEST(InlinePicture, PngAndJpegSurviveSavingAndReopening) {
    auto pictures = Document::open(test::read_test_file("pictures.docx"));
    ASSERT_TRUE(pictures);
    for (const string media : {"word/media/image1.png", "word/media/image2.jpeg"}) {
        SCOPED_TRACE(media);
        const auto bytes = pictures->package.read_part_bytes(media);
        ASSERT_TRUE(bytes);
        const auto info = sniff_image(*bytes);
        ASSERT_TRUE(info);

        auto document = Document::open(test::read_test_file("plain.docx"));
        ASSERT_TRUE(document);
        const string main = document->package.main_part();
        const auto added = add_image(document->package, main, *bytes);
        ASSERT_TRUE(added) << added.error();
        // Taken before the insert, because the new id is one above the largest already in the
        // body; with no drawing there it is 1.
        const std::int64_t id = next_drawing_id(document->body.to_xml());
        EXPECT_EQ(id, 1);
        const std::int64_t cx = info->width * kEmuPerPixel;
        const std::int64_t cy = info->height * kEmuPerPixel;
        const string run = inline_picture_run_xml(added->relationship_id, cx, cy, id, added->file_name);
        ASSERT_TRUE(Body::insert_run_xml(document->body.blocks, 0, 0, run));

        const auto saved = document->save_to_bytes();
        ASSERT_TRUE(saved);
        auto reopened = Document::open(*saved);
        ASSERT_TRUE(reopened);
        const auto xml = first_drawing_run(*reopened);
        ASSERT_TRUE(xml);
        const auto props = parse_drawing(*xml);
        ASSERT_TRUE(props);
        EXPECT_EQ(props->cx, cx);
        EXPECT_EQ(props->cy, cy);
        EXPECT_TRUE(props->is_inline);
        EXPECT_TRUE(props->has_picture);
        EXPECT_EQ(props->alt_text, "");
        EXPECT_EQ(props->image_rel_id, added->relationship_id);
        const auto target = relationship_target(reopened->package, main, added->relationship_id);
        ASSERT_TRUE(target);
        // The bytes are reached through the relationship, so this fails if either the link or the
        // stored part changed in the save.
        EXPECT_EQ(reopened->package.read_part_bytes(*target), *bytes);
        EXPECT_EQ(max_drawing_id(reopened->body.to_xml()), 1);
        EXPECT_NE(xml->find(R"(name="Picture 1")"), string::npos);
    }
}

TEST(InlinePicture, EscapesTheDisplayName) {
    const string run = inline_picture_run_xml("rId7", 10, 20, 4, R"(a&b<c"d)");
    EXPECT_NE(run.find(R"(<pic:cNvPr id="0" name="a&amp;b&lt;c&quot;d"/>)"), string::npos);
    EXPECT_NE(run.find(R"(r:embed="rId7")"), string::npos);
    EXPECT_NE(run.find(R"(<a:ext cx="10" cy="20"/>)"), string::npos);
}

TEST(MaxDrawingId, TakesTheLargestAndStaysInRange) {
    constexpr std::int64_t max64 = std::numeric_limits<std::int64_t>::max();
    const auto doc_pr = [](const string& id) { return R"(<wp:docPr id=")" + id + R"(" name="x"/>)"; };
    struct Case {
        string xml;
        std::int64_t max, next;
    };
    // An id counts only if all of it is a non-negative decimal number that fits 64 bits: "12ab",
    // "-4", the empty id and the twenty-digit one leave the maximum at 0. The next id is the
    // maximum plus one, except at the top of the range, where it stays put instead of overflowing.
    // The last tag has no closing bracket, yet its id counts.
    const Case cases[] = {
        {"<w:p/>", 0, 1},
        {doc_pr("3") + doc_pr("17") + doc_pr("5"), 17, 18},
        {doc_pr("12ab") + doc_pr("-4") + doc_pr(""), 0, 1},
        {"<wp:docPr name=\"x\"/>", 0, 1},
        {doc_pr("4294967295"), 4294967295, 4294967296},
        {doc_pr("9223372036854775806"), max64 - 1, max64},
        {doc_pr("9223372036854775807"), max64, max64},
        {doc_pr("99999999999999999999"), 0, 1},
        {"<wp:docPr id=\"2\"", 2, 3},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(max_drawing_id(c.xml), c.max) << c.xml;
        EXPECT_EQ(next_drawing_id(c.xml), c.next) << c.xml;
    }
}

}  // namespace
}  // namespace docx
