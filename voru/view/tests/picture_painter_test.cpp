/*
 * Paints placed pictures into an ImGui frame and checks what comes out: a textured quad, a
 * placeholder or the shapes of a text box. editor_with builds a small package in memory under a
 * fixed document id, placed points at a run and a screen rectangle, and paint returns what one
 * frame drew. Decoded pixels go from the textures cache to RecordingTextures, which logs them in
 * uploads. The cache lives on between paints, so a test can compare what was drawn with what was
 * decoded and uploaded. Cache keys, texture names and budgets go by document id, so the ids
 * matter.
 */
#include "voru/view/painters/picture_painter.hpp"

#include "docx/tests/package_builder.hpp"
#include "docx/tests/zip_test_support.hpp"
#include "voru/editor/tests/editor_test_support.hpp"
#include "voru/layout/pages/layout_driver.hpp"
#include "voru/layout/pages/pagination.hpp"
#include "voru/layout/paint/tests/paint_test_support.hpp"
#include "voru/layout/tests/picture_files.hpp"
#include "voru/view/tests/view_frame_support.hpp"

#include <algorithm>
#include <array>
#include <gtest/gtest.h>

namespace voru {
namespace {

using test::Painted;

constexpr ImU32 kPlaceholderFill = IM_COL32(241, 245, 249, 255);
constexpr ImU32 kPlaceholderOutline = IM_COL32(226, 232, 240, 255);

using test::picture_run;

// A 2 by 2 picture whose first pixel is half-transparent red.
std::string png(int width = 2, int height = 2) {
    // Width and height must be at least 1, because the writes below fill the four bytes of the
    // first pixel.
    std::vector<unsigned char> pixels(std::size_t(width) * std::size_t(height) * 4, 90);
    pixels[0] = 255;
    pixels[1] = 0;
    pixels[2] = 0;
    pixels[3] = 128;
    std::string out;
    // The callback appends the encoded bytes to `out`, so no file is written. The last argument is
    // the row stride, 8 bytes for the 2 pixel wide picture.
    stbi_write_png_to_func(test::append_picture_bytes, &out, width, height, 4, pixels.data(), width * 4);
    return out;
}

// Textures that record what was uploaded.
class RecordingTextures : public platform::ImageTextures {
public:
    struct Upload {
        std::string name;
        int width = 0, height = 0;
        std::array<std::uint8_t, 4> first_pixel{};
    };
    // Keeps a reference to the caller's vector, which must outlive this object. The cache owns the
    // uploader, so the log is how a test sees its calls.
    explicit RecordingTextures(std::vector<Upload>& log) : log_(log) {}
    ImTextureID create(std::string_view name, int width, int height, const std::uint8_t* rgba) override {
        log_.push_back({std::string(name), width, height, {rgba[0], rgba[1], rgba[2], rgba[3]}});
        // The size is read after the push, so the first upload gets 0x2001 and the second 0x2002.
        // The tests tell textures apart by these numbers.
        return reinterpret_cast<ImTextureID>(std::uintptr_t{0x2000} + log_.size());
    }

private:
    std::vector<Upload>& log_;
};

class PicturePainter : public test::ViewFrameTest {
protected:
    // Declared before `textures` so that it is built first and destroyed last: the uploader inside
    // `textures` refers to it.
    std::vector<RecordingTextures::Upload> uploads;
    PictureTextures textures;

    PicturePainter() { textures.uploader = std::make_unique<RecordingTextures>(uploads); }

    // rId5 and rId8 lead to PNGs of 2 by 2 and 1 by 2 pixels, rId6 to bytes that are no image, and
    // rId7 to a part the package does not contain.
    static Editor editor_with(const std::string& blocks, std::uint64_t id) {
        using docx::test::relationship;
        const std::string rels = docx::test::rels_part(relationship("rId5", "image", "media/a.png") +
                                                       relationship("rId6", "image", "media/broken.png") +
                                                       relationship("rId7", "image", "media/missing.png") +
                                                       relationship("rId8", "image", "media/b.png"));
        Editor editor{test::document_with_body(blocks, "",
                                               {{"word/_rels/document.xml.rels", rels},
                                                {"word/media/a.png", png()},
                                                {"word/media/broken.png", "BROKEN"},
                                                {"word/media/b.png", png(1, 2)}})};
        // Overwritten so that the tests can look up entries, names and budgets under a number they
        // know.
        test::EditorInternals::document_id(editor) = id;
        return editor;
    }

    // The place is at offset 0 of the block, so a picture is found there if its run opens the
    // paragraph.
    static PlacedPicture placed(std::size_t block, FloatRect rect, std::optional<CellRef> cell = std::nullopt) {
        PlacedPicture picture;
        picture.place = Place{cell, {block, 0}};
        picture.screen_rect = rect;
        return picture;
    }

    Painted paint(const Editor& editor, const PlacedPicture& picture) {
        return frame([&](ImDrawList& painter) {
            paint_placed_picture(painter, context, textures, editor, picture, session.view);
        });
    }

    static bool draws_texture(const Painted& painted, std::uintptr_t id) {
        for (const ImDrawCmd& command : painted.commands)
            if (command.TextureId == reinterpret_cast<ImTextureID>(id) && command.ElemCount > 0) return true;
        return false;
    }

    static void expect_placeholder(const Painted& painted, FloatRect rect) {
        const auto fill = painted.with_colour(kPlaceholderFill);
        // This ASSERT returns from the helper, not from the calling test. It keeps `bounds` from
        // running on an empty list.
        ASSERT_FALSE(fill.empty());
        const ImVec4 box = Painted::bounds(fill);
        EXPECT_FLOAT_EQ(box.x, rect.x0);
        EXPECT_FLOAT_EQ(box.y, rect.y0);
        EXPECT_FLOAT_EQ(box.z, rect.x1);
        EXPECT_FLOAT_EQ(box.w, rect.y1);
        // The outline lies inside the rectangle, along its edges.
        const ImVec4 outline = Painted::bounds(painted.with_colour(kPlaceholderOutline));
        EXPECT_NEAR(outline.x, rect.x0, 0.05);
        EXPECT_NEAR(outline.y, rect.y0, 0.05);
        EXPECT_NEAR(outline.z, rect.x1, 0.05);
        EXPECT_NEAR(outline.w, rect.y1, 0.05);
    }
};

// Three frames over four blocks make twelve paints, yet the counts at the end are those of a
// single pass. Failures are cached too, as null entries, so the broken picture is not decoded
// again.
TEST_F(PicturePainter, EachPictureIsDecodedOnceAndBrokenOnesShowThePlaceholder) {
    const Editor editor =
        editor_with("<w:p>" + picture_run("rId5") + "</w:p><w:p>" + picture_run("rId5") + "</w:p><w:p>" +
                        picture_run("rId6") + "</w:p><w:p>" + picture_run("rId7") + "</w:p>",
                    7);
    const FloatRect rect{10, 20, 110, 70};
    for (int frame = 0; frame < 3; ++frame) {
        // The same part twice shares its texture.
        for (std::size_t block : {0, 1}) EXPECT_TRUE(draws_texture(paint(editor, placed(block, rect)), 0x2001));
        // Bytes that do not decode, and a relationship to a part that is not there.
        for (std::size_t block : {2, 3}) {
            const Painted painted = paint(editor, placed(block, rect));
            expect_placeholder(painted, rect);
            EXPECT_FALSE(draws_texture(painted, 0x2001));
        }
    }
    ASSERT_EQ(uploads.size(), 1U);
    EXPECT_EQ(uploads[0].name, "vorlan-word-picture-7-rId5");
    EXPECT_EQ(uploads[0].width, 2);
    EXPECT_EQ(uploads[0].height, 2);
    // Red stays 255 beside alpha 128, so the pixels arrive with straight alpha; premultiplied, red
    // would be 128.
    EXPECT_EQ(uploads[0].first_pixel, (std::array<std::uint8_t, 4>{255, 0, 0, 128}));
    EXPECT_EQ(textures.decodes, 2U);  // the good picture and the broken one; the missing part has no bytes
    ASSERT_EQ(textures.entries.size(), 3U);
    EXPECT_EQ(textures.entries.at({7, "rId6"}), nullptr);
    EXPECT_EQ(textures.entries.at({7, "rId7"}), nullptr);

    // Another document (each opened document has its own id) gets its own textures.
    const Editor reopened = editor_with("<w:p>" + picture_run("rId5") + "</w:p>", 8);
    // Same relationship id and same bytes, but document id 8 makes a new key, hence a third decode
    // and the second texture, 0x2002.
    EXPECT_TRUE(draws_texture(paint(reopened, placed(0, rect)), 0x2002));
    EXPECT_EQ(uploads.back().name, "vorlan-word-picture-8-rId5");
    EXPECT_EQ(textures.decodes, 3U);
}

TEST_F(PicturePainter, PicturesPastTheDocumentsBudgetShowThePlaceholder) {
    const std::string blocks = "<w:p>" + picture_run("rId5") + "</w:p><w:p>" + picture_run("rId8") + "</w:p>";
    const Editor editor = editor_with(blocks, 3);
    // A decoded 2 by 2 picture costs 2 * 2 * 4 = 16 bytes and the 1 by 2 picture of rId8 costs 8.
    // With 16 bytes left the first fits exactly and the second is refused.
    ASSERT_TRUE(textures.budgets[3].take(PictureBudget::kBytes - 16));  // room for the 2 by 2 picture only
    const FloatRect rect{10, 20, 110, 70};
    EXPECT_TRUE(draws_texture(paint(editor, placed(0, rect)), 0x2001));
    const Painted past = paint(editor, placed(1, rect));
    expect_placeholder(past, rect);
    EXPECT_EQ(uploads.size(), 1U);
    // The refused picture is not charged: the count stays at the full budget instead of rising by
    // 8.
    EXPECT_EQ(textures.budgets[3].used(), PictureBudget::kBytes);

    // Another document has a budget of its own.
    const Editor other = editor_with(blocks, 4);
    EXPECT_TRUE(draws_texture(paint(other, placed(1, rect)), 0x2002));
    EXPECT_EQ(textures.budgets[4].used(), 8U);
}

TEST_F(PicturePainter, CropShowsThePartBetweenItsEdgesOverTheWholeRectangle) {
    // srcRect counts in thousandths of a percent, so 10000 cuts 10 % from each side and leaves
    // texture coordinates 0.1 to 0.9.
    const std::string crop = R"(<a:srcRect l="10000" t="10000" r="10000" b="10000"/>)";
    const Editor editor = editor_with("<w:p>" + picture_run("rId5", crop) + "</w:p>", 1);
    const FloatRect rect{40, 50, 240, 150};
    const Painted painted = paint(editor, placed(0, rect));
    const auto image = painted.with_colour(IM_COL32_WHITE);
    ASSERT_EQ(image.size(), 4U);
    for (const ImDrawVert& v : image) {
        // The left edge at x 40 must carry u 0.1 and the right edge at x 240 u 0.9. Exact
        // comparison works because the corners are whole numbers that reach the vertices
        // unchanged.
        EXPECT_FLOAT_EQ(v.uv.x, v.pos.x == rect.x0 ? 0.1F : 0.9F);
        EXPECT_FLOAT_EQ(v.uv.y, v.pos.y == rect.y0 ? 0.1F : 0.9F);
        EXPECT_TRUE(v.pos.x == rect.x0 || v.pos.x == rect.x1);
        EXPECT_TRUE(v.pos.y == rect.y0 || v.pos.y == rect.y1);
    }
}

TEST_F(PicturePainter, PlaceholderWhereThePictureCannotBeFound) {
    const Editor editor = editor_with("<w:p><w:r><w:t>ab</w:t></w:r>" + picture_run("rId5") +
                                          "</w:p><w:p><w:r><w:drawing><wp:inline/></w:drawing></w:r></w:p>",
                                      1);
    const FloatRect rect{0, 0, 30, 30};
    PlacedPicture not_at_the_run = placed(0, rect);  // the run starts at character 2
    PlacedPicture cell = placed(0, rect, CellRef{0, 0, 0});  // block 0 is no table
    for (const PlacedPicture& picture :
         {not_at_the_run, cell, placed(1, rect) /* a drawing without a picture */, placed(9, rect)})
        expect_placeholder(paint(editor, picture), rect);
    // A place without a picture leaves no entry, in contrast to a picture whose bytes are bad or
    // missing, which leaves a null one.
    EXPECT_TRUE(textures.entries.empty());
    EXPECT_TRUE(uploads.empty());
}

TEST_F(PicturePainter, TextBoxesPaintTheirShapesAndLeaveTheCacheAlone) {
    // The place leads to a real picture, so a painter that looked it up in spite of `text_box`
    // would fill the cache and fail the last two checks.
    const Editor editor = editor_with("<w:p>" + picture_run("rId5") + "</w:p>", 1);
    auto box = std::make_shared<TextBoxLayout>();
    platform::TextFormat format;
    format.family = session.families.regular;
    format.size = 16;
    platform::LayoutJob job;
    job.append("box", 0, format);
    box->galleys.push_back({4, 4, context.text().layout(std::move(job))});
    box->fill = platform::Rgba{255, 255, 0, 255};
    box->outline = ShapeOutline{3, {0, 0, 255, 255}};  // 4 px at zoom 1
    PlacedPicture picture = placed(0, {100, 100, 200, 150});
    picture.text_box = box;
    const Painted painted = paint(editor, picture);

    const ImVec4 fill = Painted::bounds(painted.with_colour(IM_COL32(255, 255, 0, 255)));
    EXPECT_EQ(fill.x, 100);
    EXPECT_EQ(fill.w, 150);
    // Traced on x: the stroke's centre line runs at 102 and 198, half its width reaches 100 and
    // 200, and the half pixel shift gives 100.5 and 200.5.
    const ImVec4 outline = Painted::bounds(painted.with_colour(IM_COL32(0, 0, 255, 255)));
    // 4 px wide, centred 2 px inside the edge (ImGui moves lines onto pixel centres).
    EXPECT_NEAR(outline.x, 100.5, 0.01);
    EXPECT_NEAR(outline.z, 200.5, 0.01);
    EXPECT_FALSE(painted.with_colour(IM_COL32(15, 23, 42, 255)).empty());  // the text
    EXPECT_TRUE(textures.entries.empty());
    EXPECT_EQ(textures.decodes, 0U);
}

TEST_F(PicturePainter, ThePicturesOfTheFixtureAreUploadedOnce) {
    auto opened = Editor::open(docx::test::read_test_file("pictures.docx"), std::nullopt, "pictures");
    ASSERT_TRUE(opened);
    Editor& editor = *opened;
    test::EditorInternals::document_id(editor) = 3;
    const LayoutResult layout = layout_document(session, editor.document(), 3, 0);
    const auto frames = paginate(layout.layout->blocks, layout.layout->section_setups, 600, 0, session.view,
                                 {layout.footnotes.get(), layout.endnotes.get()});
    const auto pictures = place_pictures_on_pages(layout.layout->blocks, frames, editor.document().body, session.view);
    // Guards the loops below, which would pass their placeholder check with nothing painted if no
    // pictures were placed.
    ASSERT_EQ(std::ranges::count_if(pictures, [](const PlacedPicture& p) { return p.text_box == nullptr; }), 2);
    ASSERT_TRUE(std::ranges::any_of(pictures, [](const PlacedPicture& p) { return p.text_box != nullptr; }));
    for (int frame = 0; frame < 2; ++frame) {
        for (const PlacedPicture& picture : pictures) {
            const Painted painted = paint(editor, picture);
            EXPECT_TRUE(painted.with_colour(kPlaceholderFill).empty());
        }
    }
    ASSERT_EQ(uploads.size(), 2U);  // the PNG and the JPEG
    EXPECT_EQ(textures.decodes, 2U);
}

}  // namespace
}  // namespace voru
