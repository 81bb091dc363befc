#include "voru/panes/borders/borders_preview.hpp"

#include "docx/xml/lexer.hpp"
#include "voru/view/border_style_preview.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace voru {

namespace {

constexpr float kInsetX = 24;
constexpr float kInsetY = 16;
constexpr float kNearEnough = 14;
constexpr float kSampleThickness = 3;
constexpr float kSampleGap = 8;
constexpr float kSampleInset = 8;
constexpr float kShortSampleLine = 0.6F;
constexpr float kDotRadius = 0.7F;
constexpr float kDotStep = 4;
constexpr float kStrokeScale = 1.3F;
constexpr ImU32 kSampleGrey = IM_COL32(212, 212, 212, 255);
constexpr ImU32 kAbsentGrey = IM_COL32(200, 200, 200, 255);
constexpr ImU32 kSlate = IM_COL32(15, 23, 42, 255);

struct InnerBox {
    ImVec2 min;
    ImVec2 max;
    float middle() const { return (min.y + max.y) / 2; }
};

InnerBox inner_box(ImVec2 min, ImVec2 max) {
    return {{min.x + kInsetX, min.y + kInsetY}, {max.x - kInsetX, max.y - kInsetY}};
}

std::optional<ImU32> hex_colour(const std::optional<std::string>& text) {
    const auto hex = text ? docx::parse_hex_colour(*text) : std::nullopt;
    if (!hex) return std::nullopt;
    const unsigned long value = std::stoul(*hex, nullptr, 16);
    return IM_COL32((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF, 255);
}

// Three grey lines a paragraph, the third shorter, from `top` down.
void sample_paragraph(ImDrawList& painter, const InnerBox& box, float top) {
    const float left = box.min.x + kSampleInset;
    const float right = box.max.x - kSampleInset;
    for (int line = 0; line < 3; ++line) {
        const float y = top + static_cast<float>(line) * kSampleGap;
        const float end = line == 2 ? left + (right - left) * kShortSampleLine : right;
        painter.AddLine({left, y}, {end, y}, kSampleGrey, kSampleThickness);
    }
}

void dotted(ImDrawList& painter, ImVec2 from, ImVec2 to) {
    const float length = std::hypot(to.x - from.x, to.y - from.y);
    for (float at = 0; at <= length; at += kDotStep) {
        const float t = length > 0 ? at / length : 0;
        painter.AddCircleFilled({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t}, kDotRadius, kAbsentGrey);
    }
}

void paint_side(ImDrawList& painter, const std::optional<docx::BorderSpec>& side, ImVec2 from, ImVec2 to) {
    if (!side) return dotted(painter, from, to);
    const float width = std::max(static_cast<float>(side->size) / 8, 0.5F) * kStrokeScale;
    const ImU32 colour = hex_colour(side->colour).value_or(kSlate);
    if (from.x == to.x) return painter.AddLine(from, to, colour, width);
    const float half = std::max(width * 3, 6.0F);
    paint_border_style_preview(painter, {from.x, from.y - half}, {to.x, to.y + half},
                               static_cast<std::uint8_t>(side->style), width, colour);
}

}  // namespace

std::optional<BorderSide> preview_side_at(ImVec2 min, ImVec2 max, ImVec2 point) {
    const InnerBox box = inner_box(min, max);
    const std::array<std::pair<BorderSide, float>, 5> distances{{
        {BorderSide::Top, std::abs(point.y - box.min.y)},
        {BorderSide::Bottom, std::abs(point.y - box.max.y)},
        {BorderSide::Left, std::abs(point.x - box.min.x)},
        {BorderSide::Right, std::abs(point.x - box.max.x)},
        {BorderSide::Between, std::abs(point.y - box.middle())},
    }};
    // min_element keeps the first of equal distances: ties go to the earlier side.
    const auto nearest = std::ranges::min_element(distances, {}, [](const auto& entry) { return entry.second; });
    if (nearest->second >= kNearEnough) return std::nullopt;
    return nearest->first;
}

void borders_preview(ParagraphBordersValues& values) {
    const float width = std::min(ImGui::GetContentRegionAvail().x, kBordersPreviewWidest);
    const ImVec2 min = ImGui::GetCursorScreenPos();
    const ImVec2 max{min.x + width, min.y + kBordersPreviewHeight};
    if (ImGui::InvisibleButton("##borders-preview", {width, kBordersPreviewHeight}))
        if (const auto side = preview_side_at(min, max, ImGui::GetIO().MousePos)) values.choice.toggle(*side);

    ImDrawList& painter = *ImGui::GetWindowDrawList();
    const InnerBox box = inner_box(min, max);
    if (const auto fill = hex_colour(values.shading)) painter.AddRectFilled(box.min, box.max, *fill);
    sample_paragraph(painter, box, box.min.y + kSampleInset);
    sample_paragraph(painter, box, box.middle() + kSampleInset);
    const BordersChoice& choice = values.choice;
    paint_side(painter, choice.sides.top, box.min, {box.max.x, box.min.y});
    paint_side(painter, choice.sides.bottom, {box.min.x, box.max.y}, box.max);
    paint_side(painter, choice.sides.between, {box.min.x, box.middle()}, {box.max.x, box.middle()});
    paint_side(painter, choice.sides.left, box.min, {box.min.x, box.max.y});
    paint_side(painter, choice.sides.right, {box.max.x, box.min.y}, box.max);
}

}  // namespace voru
