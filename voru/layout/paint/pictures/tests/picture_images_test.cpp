/*
 * Builds one package in memory with a picture that resolves and five that do not, then looks each
 * up by paragraph and character offset.
 */
#include "voru/layout/paint/pictures/picture_images.hpp"

#include "docx/body/raw_runs.hpp"
#include "docx/tests/package_builder.hpp"
#include "voru/layout/paint/tests/paint_test_support.hpp"

#include <gtest/gtest.h>

namespace voru {
namespace {

// A run holding one inline drawing whose picture is relationship `id`. The crop is in thousandths
// of a percent, so 10000 reads back as 0.1 and 25000 as 0.25; the top is left out and reads as 0.
std::string picture_run(const std::string& id) {
    return R"(<w:r><w:drawing><wp:inline><wp:extent cx="914400" cy="914400"/><a:graphic><a:graphicData><pic:pic>)"
           R"(<pic:blipFill><a:blip r:embed=")" +
           id +
           R"("/><a:srcRect l="10000" r="25000"/></pic:blipFill></pic:pic></a:graphicData></a:graphic></wp:inline></w:drawing></w:r>)";
}

TEST(PictureImages, BytesOnlyFromPartsInsideThePackage) {
    using docx::test::relationship;
    // Only rId5 leads to a part the package holds. The others each fail in their own way, and
    // rId404, used below, is not declared at all.
    const std::string rels = docx::test::rels_part(
        relationship("rId5", "image", "media/image1.png") + relationship("rId6", "image", "media/missing.png") +
        relationship("rId7", "image", "../../etc/passwd") +
        relationship("rId8", "image", "http://example.com/a.png", " TargetMode=\"External\"") +
        relationship("rId9", "image", "file:///etc/passwd"));
    // The two letters put both the bookmark and the drawing at offset 2.
    std::string paragraph =
        R"(<w:p><w:r><w:t>ab</w:t></w:r><w:bookmarkStart w:id="0" w:name="here"/>)" + picture_run("rId5") + "</w:p>";
    // One paragraph for each failing id, so they are blocks 1 to 5 with the drawing at offset 0.
    for (const char* id : {"rId6", "rId7", "rId8", "rId9", "rId404"}) paragraph += "<w:p>" + picture_run(id) + "</w:p>";
    const docx::Document document = test::document_with_body(
        paragraph, "", {{"word/_rels/document.xml.rels", rels}, {"word/media/image1.png", "PNG BYTES"}});
    const auto& blocks = document.body.blocks;

    // The bookmark starts where the picture does; the picture is still found.
    const auto raw = docx::raw_runs_with_offsets(blocks, 0);
    // The bookmark and the drawing are the two raw runs; the text is not one of them and only
    // moves the offset on.
    ASSERT_EQ(raw.size(), 2U);
    EXPECT_EQ(raw[0].offset, 2U);
    const auto image = picture_image(document, blocks, 0, 2);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->bytes, "PNG BYTES");
    EXPECT_FLOAT_EQ(image->crop_left, 0.1F);
    EXPECT_FLOAT_EQ(image->crop_right, 0.25F);
    EXPECT_FLOAT_EQ(image->crop_top, 0);

    // Not at a drawing's offset, past the blocks, or a target that is missing, climbs out
    // of the package, is external or names a local file: no picture.
    EXPECT_FALSE(picture_image(document, blocks, 0, 0));
    EXPECT_FALSE(picture_image(document, blocks, 99, 0));
    for (std::size_t i = 1; i <= 5; ++i) EXPECT_FALSE(picture_image(document, blocks, i, 0)) << i;
}

}  // namespace
}  // namespace voru
