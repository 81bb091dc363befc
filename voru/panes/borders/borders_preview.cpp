/*
 * Draws the preview of the chosen borders around two sample paragraphs and lets the user toggle
 * sides on it or with a row of buttons below. A click on the preview is turned into the nearest
 * side, and that side is toggled before anything is painted. The shading and the grey sample lines
 * go in first and the five sides over them, a missing side as a dotted line. Horizontal sides use
 * the shared style painter directly, and vertical ones use the same sample with its axes swapped.
 */
#include "voru/panes/borders/borders_preview.hpp"

#include "platform/galley_painter.hpp"
#include "ui/widgets/widget_colours.hpp"
#include "voru/layout/text/text_formats.hpp"
#include "voru/ribbon/controls/menu_row.hpp"
#include "voru/view/painters/border_style_preview.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>

namespace voru {

namespace {

constexpr float kInsetX = 24;
constexpr float kInsetY = 16;
// How close a click must be to a side's line to count. The limit itself is outside: 13.9 is a hit,
// 14 is not.
constexpr float kNearEnough = 14;
constexpr float kSampleThickness = 3;
constexpr float kSampleGap = 8;
constexpr float kSampleInset = 8;
constexpr float kShortSampleLine = 0.6F;
constexpr float kDotRadius = 0.7F;
constexpr float kDotStep = 4;
constexpr float kStrokeScale = 1.3F;
constexpr ImU32 kSampleGrey = IM_COL32(212, 212, 212, 255);
constexpr ImU32 kAbsentGrey = ui::kPreviewLightGrey;
constexpr float kSideButtonSide = 30;
constexpr float kSideIconInset = 7;
constexpr float kSideButtonRounding = 4;

// The rectangle the borders are drawn on, inside the preview's margins. Its middle is the height
// of the line between the two paragraphs.
struct InnerBox {
    ImVec2 min;
    ImVec2 max;
    float middle() const { return (min.y + max.y) / 2; }
};

InnerBox inner_box(ImVec2 min, ImVec2 max) {
    return {{min.x + kInsetX, min.y + kInsetY}, {max.x - kInsetX, max.y - kInsetY}};
}

// Three grey lines a paragraph, the third shorter, from `top` down.
void sample_paragraph(ImDrawList& painter, const InnerBox& box, float top) {
    const float left = box.min.x + kSampleInset;
    const float right = box.max.x - kSampleInset;
    for (int line = 0; line < 3; ++line) {
        const float y = top + static_cast<float>(line) * kSampleGap;
        // The last line is cut to 0.6 of the width: between 100 and 200 it ends at 160.
        const float end = line == 2 ? left + (right - left) * kShortSampleLine : right;
        painter.AddLine({left, y}, {end, y}, kSampleGrey, kSampleThickness);
    }
}

void dotted(ImDrawList& painter, ImVec2 from, ImVec2 to) {
    const float length = std::hypot(to.x - from.x, to.y - from.y);
    // Places a dot every 4 from the start, so a line of length 10 gets dots at 0, 4 and 8.
    for (float at = 0; at <= length; at += kDotStep) {
        // A line of no length still gets its one dot; the check avoids a division by zero.
        const float t = length > 0 ? at / length : 0;
        painter.AddCircleFilled({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t}, kDotRadius, kAbsentGrey);
    }
}

// The sample of a style laid along a vertical line: the horizontal sample of the same
// length with its axes swapped.
void paint_vertical_style(ImDrawList& painter, ImVec2 from, ImVec2 to, float half, std::uint8_t style, float width) {
    // Moved left by half the band's width, so that the band of 2 * half is centred on the line.
    const ImVec2 origin{from.x - half, from.y};
    const BorderStylePreview sample = border_style_preview({0, 0}, {to.y - from.y, 2 * half}, style, width);
    // The sample's x runs down the screen and its y runs across it.
    const auto at = [&](float along, float across) { return ImVec2{origin.x + across, origin.y + along}; };
    for (const PreviewSegment& segment : sample.segments)
        painter.AddLine(at(segment.x0, segment.y), at(segment.x1, segment.y), kBordersInk, segment.width);
    for (const ImVec2& dot : sample.dots) painter.AddCircleFilled(at(dot.x, dot.y), sample.dot_radius, kBordersInk);
    // Joins each point to the one before, so it starts at 1; an empty wave or a single point draws
    // nothing.
    for (std::size_t i = 1; i < sample.wave.size(); ++i)
        painter.AddLine(at(sample.wave[i - 1].x, sample.wave[i - 1].y), at(sample.wave[i].x, sample.wave[i].y),
                        kBordersInk, sample.wave_width);
}

void paint_side(ImDrawList& painter, const std::optional<docx::BorderSpec>& side, ImVec2 from, ImVec2 to) {
    if (!side) return dotted(painter, from, to);
    // The size counts in eighths, with a floor so that thin lines stay visible. Size 24 gives 3
    // and a stroke of 3.9; size 2 gives 0.25, which is raised to 0.5 and drawn at 0.65.
    const float width = std::max(static_cast<float>(side->size) / 8, 0.5F) * kStrokeScale;
    // Room on either side of the line for styles with several strokes or a wave: 6 for a stroke of
    // 0.65, 11.7 for one of 3.9.
    const float half = std::max(width * 3, 6.0F);
    const auto style = static_cast<std::uint8_t>(side->style);
    // The exact comparison works because the callers pass the very same x for both ends of a
    // vertical side.
    if (from.x == to.x) return paint_vertical_style(painter, from, to, half, style, width);
    paint_border_style_preview(painter, {from.x, from.y - half}, {to.x, to.y + half}, style, width, kBordersInk);
}

// The buttons under the preview, one per side, in the order they are shown.
struct SideButton {
    std::string_view label;
    ParagraphBorderSide side;
    BorderOption icon;
};
constexpr std::array<SideButton, 5> kSideButtons{{
    {"Top border", ParagraphBorderSide::Top, BorderOption::Top},
    {"Bottom border", ParagraphBorderSide::Bottom, BorderOption::Bottom},
    {"Left border", ParagraphBorderSide::Left, BorderOption::Left},
    {"Right border", ParagraphBorderSide::Right, BorderOption::Right},
    {"Inside borders", ParagraphBorderSide::Between, BorderOption::Inside},
}};

void side_buttons(BordersChoice& choice) {
    for (std::size_t i = 0; i < kSideButtons.size(); ++i) {
        const SideButton& button = kSideButtons[i];
        if (i > 0) ImGui::SameLine();
        // Copied into a string because ImGui needs text that ends in a zero, which a string_view
        // does not promise.
        const std::string label(button.label);
        const ImVec2 at = ImGui::GetCursorScreenPos();
        const ImVec2 end{at.x + kSideButtonSide, at.y + kSideButtonSide};
        const bool clicked = ImGui::InvisibleButton(label.c_str(), {kSideButtonSide, kSideButtonSide});
        const bool hovered = ImGui::IsItemHovered();
        if (hovered) ImGui::SetTooltip("%s", label.c_str());
        ImDrawList& painter = *ImGui::GetWindowDrawList();
        // The fill goes under the icon. It shows the side as it was before this frame's click,
        // which is handled at the end of the loop body, so the new mark appears in the next frame.
        if (choice.side(button.side))
            painter.AddRectFilled(at, end, kBordersMarkedFill, kSideButtonRounding);
        else if (hovered)
            painter.AddRectFilled(at, end, kBordersHoveredFill, kSideButtonRounding);
        paint_border_option_icon(painter, {at.x + kSideIconInset, at.y + kSideIconInset},
                                 {end.x - kSideIconInset, end.y - kSideIconInset}, button.icon, true);
        if (clicked) choice.toggle(button.side);
    }
}

}  // namespace

// Measures the distance to each side's line as if it ran on without end. In a preview from (0, 0)
// to (200, 100) the box spans 24 to 176 and 16 to 84, with its middle at 50. A click at (30, 20)
// is 4 from the top and 6 from the left, so it gives Top; one at (100, 66) is 16 from the middle
// and gives none.
std::optional<ParagraphBorderSide> preview_side_at(ImVec2 min, ImVec2 max, ImVec2 point) {
    const InnerBox box = inner_box(min, max);
    const std::array<std::pair<ParagraphBorderSide, float>, 5> distances{{
        {ParagraphBorderSide::Top, std::abs(point.y - box.min.y)},
        {ParagraphBorderSide::Bottom, std::abs(point.y - box.max.y)},
        {ParagraphBorderSide::Left, std::abs(point.x - box.min.x)},
        {ParagraphBorderSide::Right, std::abs(point.x - box.max.x)},
        {ParagraphBorderSide::Between, std::abs(point.y - box.middle())},
    }};
    // min_element keeps the first of equal distances: ties go to the earlier side.
    const auto nearest = std::ranges::min_element(distances, {}, [](const auto& entry) { return entry.second; });
    if (nearest->second >= kNearEnough) return std::nullopt;
    return nearest->first;
}

void borders_preview(ParagraphBordersValues& values) {
    const float width = std::min(ImGui::GetContentRegionAvail().x, kBordersPreviewWidest);
    // Taken before the button below moves the cursor; the painting and the hit test both work from
    // this corner.
    const ImVec2 min = ImGui::GetCursorScreenPos();
    const ImVec2 max{min.x + width, min.y + kBordersPreviewHeight};
    // The click is handled before the painting, so the toggled side shows in the same frame. The
    // mouse position and the corners are both in screen coordinates.
    if (ImGui::InvisibleButton("##borders-preview", {width, kBordersPreviewHeight}))
        if (const auto side = preview_side_at(min, max, ImGui::GetIO().MousePos)) values.choice.toggle(*side);

    ImDrawList& painter = *ImGui::GetWindowDrawList();
    const InnerBox box = inner_box(min, max);
    // No shading, or digits that do not turn into a colour, leaves the box unfilled.
    if (const auto fill = values.shading ? hex_to_colour(*values.shading) : std::nullopt)
        painter.AddRectFilled(box.min, box.max, platform::straight_colour(*fill));
    sample_paragraph(painter, box, box.min.y + kSampleInset);
    // The second paragraph starts as far below the middle line as the first does below the top.
    sample_paragraph(painter, box, box.middle() + kSampleInset);
    const BordersChoice& choice = values.choice;
    paint_side(painter, choice.sides.top, box.min, {box.max.x, box.min.y});
    paint_side(painter, choice.sides.bottom, {box.min.x, box.max.y}, box.max);
    paint_side(painter, choice.sides.between, {box.min.x, box.middle()}, {box.max.x, box.middle()});
    paint_side(painter, choice.sides.left, box.min, {box.min.x, box.max.y});
    paint_side(painter, choice.sides.right, {box.max.x, box.min.y}, box.max);
    // The preview's button has moved the cursor down, so this row lands beneath it.
    side_buttons(values.choice);
}

}  // namespace voru
