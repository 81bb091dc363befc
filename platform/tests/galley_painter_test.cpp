#include "platform/galley_painter.hpp"

#include "platform/glyph_atlas.hpp"
#include "platform/tests/document_fonts.hpp"
#include "platform/text_system.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace platform {
namespace {

// Textures that only record what the atlas asks of them.
struct TextureLog {
    int created = 0;
    int destroyed = 0;
    std::vector<std::pair<int, int>> uploads;  // width, height
};

class FakeTextures : public GlyphTextures {
public:
    explicit FakeTextures(TextureLog& log) : log_(log) {}
    ImTextureID create(int, int) override {
        // Ids that cannot be ImGui's own font texture (null here).
        return reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(0x1000 + ++log_.created));
    }
    void update(ImTextureID, int, int, int width, int height, const std::uint8_t*) override {
        log_.uploads.emplace_back(width, height);
    }
    void destroy(ImTextureID) override { ++log_.destroyed; }

private:
    TextureLog& log_;
};

// A headless ImGui frame whose background draw list the test paints into.
class GalleyPainterTest : public ::testing::Test {
protected:
    TextureLog log;
    TextSystem text;
    testing::DocumentFamilies doc = testing::register_document_fonts(text);
    ImGuiContext* context = nullptr;

    void SetUp() override {
        text.set_glyph_textures(std::make_unique<FakeTextures>(log));
        context = ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;  // no settings file left behind
        io.DisplaySize = ImVec2(800, 600);
        io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
        io.Fonts->Build();
        ImGui::NewFrame();
    }
    void TearDown() override {
        ImGui::EndFrame();
        ImGui::DestroyContext(context);
    }

    ImDrawList& draw_list() { return *ImGui::GetBackgroundDrawList(); }

    TextFormat format(float size) const {
        TextFormat f;
        f.family = doc.regular;
        f.size = size;
        f.colour = {15, 23, 42, 255};
        return f;
    }

    std::shared_ptr<const Galley> lay_out(std::string_view piece, const TextFormat& f) {
        LayoutJob job;
        job.append(piece, 0, f);
        return text.layout(std::move(job));
    }

    // Quads drawn so far with the given texture (null: ImGui's own, for solid fills).
    int quads(ImTextureID texture) {
        unsigned elements = 0;
        for (const ImDrawCmd& cmd : draw_list().CmdBuffer)
            if (cmd.TextureId == texture) elements += cmd.ElemCount;
        EXPECT_EQ(elements % 6, 0u);
        return static_cast<int>(elements / 6);
    }
    int glyph_quads() {
        int n = 0;
        for (const ImDrawCmd& cmd : draw_list().CmdBuffer)
            if (cmd.TextureId != nullptr) n += static_cast<int>(cmd.ElemCount / 6);
        return n;
    }
};

TEST_F(GalleyPainterTest, OneQuadPerVisibleGlyphBackgroundAndStroke) {
    TextFormat plain = format(16);
    TextFormat marked = format(16);
    marked.background = {255, 255, 0, 255};
    marked.underline = {1, {15, 23, 42, 255}};
    marked.strikethrough = {1, {15, 23, 42, 255}};
    LayoutJob job;
    job.append("ab c", 0, plain);  // the space has no ink
    job.append("de\u200B", 4, marked);  // nor does the zero width space
    job.append("\nf", 0, marked);  // a second row: its own background and strokes
    const auto galley = text.layout(std::move(job));

    const int solid_before = quads(nullptr);
    paint_galley(text, draw_list(), *galley, {10, 20}, {0, 0, 0, 255});
    EXPECT_EQ(glyph_quads(), 6);  // a b c d e f
    EXPECT_EQ(quads(nullptr) - solid_before, 2 * 3);  // per row: background, underline, strikethrough
    EXPECT_EQ(log.created, 1);
    EXPECT_EQ(log.uploads.size(), 6u);
}

TEST_F(GalleyPainterTest, RowsOutsideTheClipAreSkippedUnlessTurned) {
    TextFormat marked = format(16);
    marked.line_height = 20;
    marked.underline = {1, {15, 23, 42, 255}};
    std::string text_rows;
    for (int row = 0; row < 100; ++row) text_rows += "ab\n";
    text_rows += "ab";
    const auto galley = lay_out(text_rows, marked);
    ASSERT_EQ(galley->rows().size(), 101u);

    // Rows 20 to 29 of the galley at y = 0 lie in the clip from 400 to 600; the row
    // before and after each side are kept for glyphs that reach past their row.
    draw_list().PushClipRect({0, 400}, {800, 600});
    const int solid_before = quads(nullptr);
    paint_galley(text, draw_list(), *galley, {0, 0}, {0, 0, 0, 255});
    const int rows = glyph_quads() / 2;
    EXPECT_GE(rows, 10);
    EXPECT_LE(rows, 14);
    EXPECT_EQ(quads(nullptr) - solid_before, rows);  // one underline per painted row
    paint_galley(text, draw_list(), *galley, {0, 0}, {0, 0, 0, 255}, 0.001F);
    EXPECT_EQ(glyph_quads() / 2 - rows, 101);
    draw_list().PopClipRect();
}

TEST_F(GalleyPainterTest, EachSizeHasItsOwnAtlasEntry) {
    for (float size : {8.0f, 64.0f, 8.0f}) paint_galley(text, draw_list(), *lay_out("a", format(size)), {0, 0}, {});
    ASSERT_EQ(log.uploads.size(), 2u);  // the second 8 px "a" is already in the atlas
    EXPECT_LT(log.uploads[0].second * 4, log.uploads[1].second);
}

TEST_F(GalleyPainterTest, PlaceholderColourBecomesTheFallbackColour) {
    TextFormat placeholder = format(16);
    placeholder.colour = kPlaceholderColour;
    placeholder.underline = {1, kPlaceholderColour};
    paint_galley(text, draw_list(), *lay_out("x", placeholder), {0, 0}, {0, 0, 255, 255});
    const ImU32 blue = IM_COL32(0, 0, 255, 255);
    int coloured = 0;
    for (const ImDrawVert& vertex : draw_list().VtxBuffer) coloured += vertex.col == blue;
    EXPECT_EQ(coloured, 8);  // the glyph and its underline
}

TEST_F(GalleyPainterTest, PremultipliedColoursAreDrawnStraight) {
    paint_galley(text, draw_list(),
                 *lay_out("x",
                          [&] {
                              TextFormat f = format(16);
                              f.colour = {100, 50, 0, 128};  // 35 % opacity on a premultiplied orange
                              return f;
                          }()),
                 {0, 0}, {});
    ASSERT_FALSE(draw_list().VtxBuffer.empty());
    EXPECT_EQ(draw_list().VtxBuffer.back().col, IM_COL32(199, 100, 0, 128));
}

TEST_F(GalleyPainterTest, GlyphsSitOnWholePhysicalPixels) {
    text.set_pixels_per_point(2);
    LayoutJob job;
    job.append("Wavy", 0.3f, format(13.7f));
    paint_galley(text, draw_list(), *text.layout(std::move(job)), {10.3f, 5.45f}, {});
    ASSERT_EQ(glyph_quads(), 4);
    for (const ImDrawVert& vertex : draw_list().VtxBuffer) {
        EXPECT_FLOAT_EQ(vertex.pos.x * 2, std::round(vertex.pos.x * 2));
        EXPECT_FLOAT_EQ(vertex.pos.y * 2, std::round(vertex.pos.y * 2));
    }
}

TEST_F(GalleyPainterTest, RotationTurnsAboutTheGalleyCentre) {
    TextFormat f = format(16);
    f.background = {255, 0, 0, 255};
    f.background_expansion = 0;
    const auto galley = lay_out("ab", f);
    paint_galley(text, draw_list(), *galley, {100, 100}, {}, std::numbers::pi_v<float> / 2);
    // The first quad drawn is the background: the galley's own rectangle, turned a quarter.
    const Size size = galley->size();
    const ImVec2 centre(100 + size.width / 2, 100 + size.height / 2);
    const ImDrawVert* corners = draw_list().VtxBuffer.Data;
    float min_x = 1e9f, max_x = -1e9f, min_y = 1e9f, max_y = -1e9f;
    for (int i = 0; i < 4; ++i) {
        min_x = std::min(min_x, corners[i].pos.x), max_x = std::max(max_x, corners[i].pos.x);
        min_y = std::min(min_y, corners[i].pos.y), max_y = std::max(max_y, corners[i].pos.y);
    }
    EXPECT_NEAR(max_x - min_x, size.height, 1e-3f);
    EXPECT_NEAR(max_y - min_y, size.width, 1e-3f);
    EXPECT_NEAR((min_x + max_x) / 2, centre.x, 1e-3f);
    EXPECT_NEAR((min_y + max_y) / 2, centre.y, 1e-3f);
}

TEST_F(GalleyPainterTest, HugeSizesAreRenderedCappedAndDrawnScaled) {
    const auto galley = lay_out("H", format(10'000));
    paint_galley(text, draw_list(), *galley, {0, 0}, {});
    ASSERT_EQ(log.uploads.size(), 1u);
    EXPECT_LE(log.uploads[0].second, 256);
    float top = 1e9f, bottom = -1e9f;
    for (const ImDrawVert& vertex : draw_list().VtxBuffer) {
        top = std::min(top, vertex.pos.y);
        bottom = std::max(bottom, vertex.pos.y);
    }
    // A capital is about 0.7 em tall.
    EXPECT_GT(bottom - top, 6'000.0f);
}

TEST_F(GalleyPainterTest, TinyGlyphsAndEmptyGalleysDrawNothing) {
    paint_galley(text, draw_list(), *lay_out("a", format(0.01f)), {0, 0}, {});
    paint_galley(text, draw_list(), *text.layout(LayoutJob{}), {0, 0}, {});
    EXPECT_EQ(glyph_quads(), 0);
    EXPECT_TRUE(log.uploads.empty());
}

TEST_F(GalleyPainterTest, AtlasStartsAfreshBetweenFramesOnceTooBig) {
    // Large glyphs of many sizes fill several pages.
    std::string letters;
    for (char c = 'A'; c <= 'Z'; ++c) letters += {c, static_cast<char>(c - 'A' + 'a')};
    for (float size : {220.0f, 230.0f, 240.0f, 250.0f})
        paint_galley(text, draw_list(), *lay_out(letters, format(size)), {0, 0}, {});
    const int pages = log.created;
    ASSERT_GT(pages, 4);
    EXPECT_EQ(log.destroyed, 0);  // never during a frame
    text.begin_frame();
    EXPECT_EQ(log.destroyed, pages);
    paint_galley(text, draw_list(), *lay_out("A", format(230)), {0, 0}, {});
    EXPECT_EQ(log.created, pages + 1);
}

}  // namespace
}  // namespace platform
