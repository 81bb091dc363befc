/*
 * Draws a named icon into a rectangle of an ImGui draw list, either from parsed vector layers or,
 * for names with the glyph prefix, as laid-out text. The vector path looks up the definition and
 * its layers, fits the drawing box to the rectangle, then paints the layers in stored order, so
 * later ones cover earlier ones. Each layer's role picks its colour and whether its precomputed
 * area is filled or its polylines are stroked. Names that are not found draw nothing.
 */
#include "ui/icons/icon_painting.hpp"

#include "platform/galley.hpp"
#include "platform/galley_painter.hpp"
#include "platform/text_system.hpp"
#include "ui/icons/icon_registry.hpp"

#include <cmath>
#include <imgui_internal.h>
#include <vector>

namespace ui {
namespace {

constexpr std::string_view kGlyphPrefix = "glyph:";
constexpr float kGlyphSize = 14;

platform::Rgba opaque(Rgb colour) { return {colour.r, colour.g, colour.b, 255}; }

// Accent roles fall back to the caller's colour when accents are off or the definition has none. A
// defined accent is opaque, whatever the alpha of `colour`.
platform::Rgba layer_colour(const IconDef& def, IconRole role, platform::Rgba colour, bool accents) {
    switch (role) {
        case IconRole::AccentLine:
        case IconRole::AccentFill:
            return accents && def.accent ? opaque(*def.accent) : colour;
        case IconRole::SecondAccentLine:
            return accents && def.second_accent ? opaque(*def.second_accent) : colour;
        case IconRole::Line:
        case IconRole::Fill:
            return colour;
    }
    return colour;
}

// Scales the alpha already there: 200 at opacity 0.5 becomes 100. The opacity must stay within 0
// to 1, or the shifted alpha no longer fits its byte.
ImU32 with_opacity(ImU32 colour, float opacity) {
    const auto alpha = ImU32(std::lround(float(colour >> IM_COL32_A_SHIFT) * opacity));
    return (colour & ~IM_COL32_A_MASK) | (alpha << IM_COL32_A_SHIFT);
}

// Box units to screen points.
struct Placement {
    ImVec2 origin;
    float scale;
    // Box coordinate 2 lands on the origin and 22 on the far side: at scale 2, x = 12 lies 20
    // points right of it.
    ImVec2 operator()(IconPoint p) const { return {origin.x + (p.x - 2) * scale, origin.y + (p.y - 2) * scale}; }
};

// The layer's inside, and around its outline a band one pixel wide that fades out, so that
// edges are smoothed as the toolkit smooths its own filled shapes.
void paint_area(ImDrawList& painter, const IconLayer& layer, const Placement& place, ImU32 colour) {
    if ((colour & IM_COL32_A_MASK) == 0) return;
    const ImVec2 uv = painter._Data->TexUvWhitePixel;
    const std::vector<IconPoint>& corners = layer.area.trapezoids;
    const int quads = int(corners.size() / 4);
    // The reservation must match what is written exactly: six indices and four vertices for each
    // quad.
    painter.PrimReserve(quads * 6, quads * 4);
    for (std::size_t i = 0; i < corners.size(); i += 4)
        painter.PrimQuadUV(place(corners[i]), place(corners[i + 1]), place(corners[i + 2]), place(corners[i + 3]), uv, uv,
                           uv, uv, colour);
    if (!(painter.Flags & ImDrawListFlags_AntiAliasedFill)) return;

    const float fringe = painter._FringeScale;
    // Same colour with zero alpha, so the blend across the band changes only the opacity.
    const ImU32 faded = colour & ~IM_COL32_A_MASK;
    std::size_t at = 0;
    for (const IconSubpath& subpath : layer.subpaths) {
        const int count = int(subpath.points.size());
        const std::size_t first = at;
        // Advances before short subpaths are skipped, because `outward` has entries for their
        // points too.
        at += subpath.points.size();
        if (count < 3) continue;
        painter.PrimReserve(count * 6, count * 2);
        // Read after PrimReserve, which may restart the vertex numbering for a large draw list.
        const auto base = ImDrawIdx(painter._VtxCurrentIdx);
        for (int i = 0; i < count; ++i) {
            const ImVec2 inner = place(subpath.points[i]);
            // The offset is scaled by the fringe and not by the icon, so the band keeps its width
            // at every icon size.
            const IconPoint out = layer.area.outward[first + i];
            painter.PrimWriteVtx(inner, uv, colour);
            painter.PrimWriteVtx({inner.x + out.x * fringe, inner.y + out.y * fringe}, uv, faded);
        }
        for (int i = 0; i < count; ++i) {
            const auto a = ImDrawIdx(base + 2 * i);
            const auto b = ImDrawIdx(base + 2 * ((i + 1) % count));
            // Even offsets are outline vertices, odd ones their faded partners. With three points,
            // the last quad joins offsets 4 and 5 back to 0 and 1.
            for (ImDrawIdx index : {a, b, ImDrawIdx(b + 1), a, ImDrawIdx(b + 1), ImDrawIdx(a + 1)})
                painter.PrimWriteIdx(index);
        }
    }
}

void paint_lines(ImDrawList& painter, const IconLayer& layer, const Placement& place, ImU32 colour, float width) {
    if (width <= 0 || (colour & IM_COL32_A_MASK) == 0) return;
    std::vector<ImVec2> points;
    for (const IconSubpath& subpath : layer.subpaths) {
        points.clear();
        for (IconPoint p : subpath.points) points.push_back(place(p));
        if (points.empty()) continue;
        if (subpath.closed) {
            painter.AddPolyline(points.data(), int(points.size()), colour, ImDrawFlags_Closed, width);
            continue;
        }
        // Discs of half the stroke width round the open ends; a single point shows as a dot, as
        // AddPolyline needs two.
        painter.AddCircleFilled(points.front(), width / 2, colour);
        painter.AddCircleFilled(points.back(), width / 2, colour);
        painter.AddPolyline(points.data(), int(points.size()), colour, ImDrawFlags_None, width);
    }
}

}  // namespace

void paint_icon(ImDrawList& painter, ImVec2 min, ImVec2 max, std::string_view name, platform::Rgba colour,
                bool accents) {
    const IconDef* def = icon_def(name);
    if (!def) return;
    const IconRegistry& registry = icon_registry();
    const auto found = registry.find(def->name);
    if (found == registry.end()) return;
    const float width = max.x - min.x;
    // A NaN height means a square as high as it is wide.
    const float height = std::isnan(max.y - min.y) ? width : max.y - min.y;
    // The shorter side decides and the drawing starts at `min`: 40 by 20 gives scale 1, a 20-point
    // square at the left.
    const Placement place{min, std::min(width, height) / 20};
    // The negated test also catches a NaN scale, along with empty and inverted rectangles.
    if (!(place.scale > 0) || !std::isfinite(place.scale)) return;
    const float stroke = 1.6F * place.scale;
    for (const IconLayer& layer : found->second) {
        const ImU32 layer_ink = platform::straight_colour(layer_colour(*def, layer.role, colour, accents));
        if (layer.role == IconRole::AccentFill)
            paint_area(painter, layer, place, with_opacity(layer_ink, kAccentFillOpacity));
        else if (layer.role == IconRole::Fill)
            paint_area(painter, layer, place, layer_ink);
        else
            paint_lines(painter, layer, place, layer_ink, stroke);
    }
}

void paint_named_icon(platform::TextSystem& text, ImDrawList& painter, ImVec2 min, ImVec2 max, std::string_view name,
                      platform::Rgba colour, bool accents) {
    if (!name.starts_with(kGlyphPrefix)) {
        paint_icon(painter, min, max, name, colour, accents);
        return;
    }
    platform::TextFormat format;
    format.size = kGlyphSize;
    format.colour = colour;
    platform::LayoutJob job;
    job.append(name.substr(kGlyphPrefix.size()), 0, format);
    const std::shared_ptr<const platform::Galley> galley = text.layout(std::move(job));
    const platform::Size size = galley->size();
    // Unlike vector icons, the glyph is centred and keeps its size: 10 wide in a rectangle from 0
    // to 40, it starts at 15.
    const ImVec2 origin{(min.x + max.x - size.width) / 2, (min.y + max.y - size.height) / 2};
    platform::paint_galley(text, painter, *galley, origin, colour);
}

}  // namespace ui
