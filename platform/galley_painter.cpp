/*
 * Paints a galley in three passes over its rows, backgrounds, glyphs and strokes, each over the
 * one before. RowClip drops rows out of view, for_each_span cuts the others into runs of one
 * section for the first and last pass, and Placement turns galley coordinates into screen
 * positions as add_quad writes each rectangle. Solid fills sample a white texel of the texture
 * bound on entry, so the glyph pass must undo its own texture push before the strokes are drawn.
 */
#include "platform/galley_painter.hpp"

#include "platform/font_family.hpp"
#include "platform/glyph_atlas.hpp"
#include "platform/text_system.hpp"

#include <algorithm>
#include <cmath>
#include <imgui_internal.h>

namespace platform {

namespace {

// Layout pixels of the galley to screen positions: moved to the origin, then turned.
class Placement {
public:
    Placement(ImVec2 origin, Size size, float rotation)
        : origin_(origin),
          centre_(origin.x + size.width / 2, origin.y + size.height / 2),
          cos_(std::cos(rotation)),
          sin_(std::sin(rotation)),
          turned_(rotation != 0) {}

    bool turned() const { return turned_; }
    // Screen y grows downwards, so a positive angle turns clockwise: at a quarter turn, a point 10
    // right of the centre lands 10 below it.
    ImVec2 at(float x, float y) const {
        const ImVec2 p(origin_.x + x, origin_.y + y);
        if (!turned_) return p;
        const float dx = p.x - centre_.x, dy = p.y - centre_.y;
        return {centre_.x + dx * cos_ - dy * sin_, centre_.y + dx * sin_ + dy * cos_};
    }

private:
    ImVec2 origin_;
    ImVec2 centre_;
    float cos_, sin_;
    bool turned_;
};

// Whether a row lies wholly outside the draw list's clip rectangle: its glyphs are not
// drawn. A row is given its own height to spare above and below, for glyphs that reach
// past it; a turned galley is never skipped.
class RowClip {
public:
    RowClip(const ImDrawList& draw_list, ImVec2 origin, bool turned)
        : top_(draw_list.GetClipRectMin().y - origin.y), bottom_(draw_list.GetClipRectMax().y - origin.y), turned_(turned) {}

    // With no turn, a row at y 100 of height 20 is skipped when the clip starts below 140 or ends
    // above 80, both counted from the origin.
    bool skips(const Row& row) const {
        return !turned_ && (row.rect.y + 2 * row.rect.height < top_ || row.rect.y - row.rect.height > bottom_);
    }

private:
    float top_, bottom_;
    bool turned_;
};

// One textured rectangle (x0, y0)-(x1, y1) in galley pixels.
void add_quad(ImDrawList& draw_list, const Placement& place, float x0, float y0, float x1, float y1, ImVec2 uv_min,
              ImVec2 uv_max, ImU32 colour) {
    draw_list.PrimReserve(6, 4);
    if (!place.turned()) {
        draw_list.PrimRectUV(place.at(x0, y0), place.at(x1, y1), uv_min, uv_max, colour);
        return;
    }
    draw_list.PrimQuadUV(place.at(x0, y0), place.at(x1, y0), place.at(x1, y1), place.at(x0, y1), uv_min,
                         {uv_max.x, uv_min.y}, uv_max, {uv_min.x, uv_max.y}, colour);
}

// A run of consecutive glyphs of one section in a row.
struct Span {
    const Row* row;
    std::span<const Glyph> glyphs;
    float left() const { return glyphs.front().x; }
    float right() const { return glyphs.back().x + glyphs.back().advance; }
};

template <typename Visit>
void for_each_span(const Galley& galley, const RowClip& clip, Visit visit) {
    // The loop keeps the returned Kept alive until it ends, and with it the rows and glyphs; a
    // Span must not be stored beyond that.
    for (const Row& row : galley.rows()) {
        if (clip.skips(row)) continue;
        std::size_t begin = 0;
        while (begin < row.glyphs.size()) {
            // Starting one past begin means no span is empty, so front and back are valid.
            // Sections 0, 0, 1, 0 give three spans.
            std::size_t end = begin + 1;
            while (end < row.glyphs.size() && row.glyphs[end].section == row.glyphs[begin].section) ++end;
            visit(Span{&row, row.glyphs.subspan(begin, end - begin)});
            begin = end;
        }
    }
}

}  // namespace

ImU32 straight_colour(Rgba colour) {
    // Zero doubles as the mark for nothing to draw, which callers test, and returning early avoids
    // dividing by zero below.
    if (colour.a == 0) return 0;
    const auto unmultiply = [&](std::uint8_t channel) {
        // Adding half the alpha rounds to nearest: channel 64 at alpha 128 gives 16384 / 128 =
        // 128. The cap handles a channel larger than its alpha, which would otherwise not fit a
        // byte.
        return std::min(255u, (channel * 255u + colour.a / 2u) / colour.a);
    };
    return IM_COL32(unmultiply(colour.r), unmultiply(colour.g), unmultiply(colour.b), colour.a);
}

void paint_galley(TextSystem& text, ImDrawList& draw_list, const Galley& galley, ImVec2 origin, Rgba fallback_colour,
                  float rotation) {
    const Placement place(origin, galley.size(), rotation);
    const RowClip clip(draw_list, origin, place.turned());
    const LayoutJob job = galley.job();
    const std::vector<LayoutSection>& sections = job.sections;
    const ImVec2 white = draw_list._Data->TexUvWhitePixel;
    const auto ink = [&](Rgba colour) {
        return straight_colour(colour == kPlaceholderColour ? fallback_colour : colour);
    };

    for_each_span(galley, clip, [&](const Span& span) {
        const TextFormat& format = sections[span.glyphs.front().section].format;
        const ImU32 colour = straight_colour(format.background);
        if (colour == 0 || span.right() <= span.left()) return;
        const float grow = format.background_expansion;
        add_quad(draw_list, place, span.left() - grow, span.row->rect.y - grow, span.right() + grow,
                 span.row->rect.y + span.row->rect.height + grow, white, white, colour);
    });

    // Glyph quads sit on whole physical pixels unless turned, so they stay sharp.
    const float ppp = text.pixels_per_point();
    GlyphAtlas& atlas = text.glyph_atlas();
    ImTextureID bound = nullptr;
    for (const Row& row : galley.rows()) {
        if (clip.skips(row)) continue;
        for (const Glyph& glyph : row.glyphs) {
            if (glyph.face == kNoFace) continue;
            const TextFormat& format = sections[glyph.section].format;
            const ImU32 colour = ink(format.colour);
            if (colour == 0) continue;
            // The atlas works in physical pixels, hence the scale; an unusable size becomes 0, for
            // which it returns no quad.
            const std::optional<AtlasQuad> quad =
                atlas.quad(text.face(glyph.face), glyph.face, glyph.glyph_id, usable_size(format.size) * ppp);
            if (!quad) continue;
            float pen_x = (row.rect.x + glyph.x) * ppp;
            float pen_y = (row.rect.y + glyph.y) * ppp;
            if (!place.turned()) {
                // Rounding is done on the screen position, origin included, then the origin is
                // taken off again because Placement adds it. At 1.5 pixels per point, origin 10
                // and glyph x 3 give 19.5, rounded to 20, leaving 5.
                pen_x = std::round(pen_x + origin.x * ppp) - origin.x * ppp;
                pen_y = std::round(pen_y + origin.y * ppp) - origin.y * ppp;
            }
            // The texture changes only when a glyph lies on another atlas page, and the old one is
            // popped first, so at most one push is outstanding.
            if (quad->texture != bound) {
                if (bound) draw_list.PopTextureID();
                draw_list.PushTextureID(quad->texture);
                bound = quad->texture;
            }
            const float x0 = (pen_x + quad->offset.x) / ppp;
            const float y0 = (pen_y + quad->offset.y) / ppp;
            add_quad(draw_list, place, x0, y0, x0 + quad->size.x / ppp, y0 + quad->size.y / ppp, quad->uv_min,
                     quad->uv_max, colour);
        }
    }
    // Brings back the caller's texture, which the white texel coordinates of the strokes refer to.
    if (bound) draw_list.PopTextureID();

    for_each_span(galley, clip, [&](const Span& span) {
        const TextFormat& format = sections[span.glyphs.front().section].format;
        if (span.right() <= span.left()) return;
        const FontMetrics metrics = text.font_metrics(format.family, format.size);
        const float baseline = span.row->rect.y + span.glyphs.front().y;
        for (const auto& [stroke, offset] :
             {std::pair{format.underline, metrics.underline_y}, std::pair{format.strikethrough, metrics.strikeout_y}}) {
            const ImU32 colour = ink(stroke.colour);
            if (!(stroke.width > 0) || colour == 0) continue;
            const float centre = baseline + offset;
            add_quad(draw_list, place, span.left(), centre - stroke.width / 2, span.right(), centre + stroke.width / 2,
                     white, white, colour);
            // The second line leaves a gap one stroke wide: width 2 centred on 20 fills 19 to 21,
            // then 23 to 25.
            if (stroke.doubled)
                add_quad(draw_list, place, span.left(), centre + stroke.width * 1.5F, span.right(),
                         centre + stroke.width * 2.5F, white, white, colour);
        }
    });
}

}  // namespace platform
