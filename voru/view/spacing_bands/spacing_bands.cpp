/*
 * Draws the spacing of the listed paragraphs over the pages and lets the user drag it to a new
 * value. In a frame, spacing_band_handles comes first: it lays invisible buttons over the band
 * edges, reports the one under the pointer and stores a drag when one is pressed.
 * paint_spacing_bands then takes that result, paints the bands and carries the stored drag on
 * until the button is let go. The two share nothing but the drag in PointerMemory, so `pages_id`
 * and `widget.id` must be the same id. The paragraphs are worked out anew in both calls.
 */
#include "voru/view/spacing_bands/spacing_bands.hpp"

#include "ui/widgets/labels.hpp"
#include "ui/widgets/widget_colours.hpp"
#include "voru/view/detail/pointer_memory.hpp"
#include "voru/view/spacing_bands/band_colours.hpp"
#include "voru/view/spacing_bands/band_drag.hpp"
#include "voru/view/spacing_bands/band_paragraphs.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace voru {

namespace {

constexpr ImU32 kDragLabelFill = ui::kDarkLabelFill;
constexpr int kSelectedAlpha = 70;
constexpr int kNeighbourAlpha = 35;
constexpr float kLabelSize = 10;
constexpr float kDragLabelSize = 11;
constexpr float kLabelInset = 6;
constexpr float kStripHeight = 6;
constexpr float kBracketGap = 8;
constexpr float kBracketWidth = 1.5F;
constexpr float kTick = 4;
constexpr float kLineHandleSide = 10;
constexpr float kLineHandleDot = 3.5F;
constexpr float kBadgeTop = 24;
constexpr float kBadgeRow = 12;

ImU32 with_alpha(ImU32 colour, int alpha) {
    // The old alpha byte is cleared before the new one is put in, so `alpha` has to lie in 0 to
    // 255. The selected value 70 gives 0x46 in that byte, whatever alpha the colour had.
    return (colour & ~IM_COL32_A_MASK) | (static_cast<ImU32>(alpha) << IM_COL32_A_SHIFT);
}

void label(ImDrawList& painter, ImVec2 at, const std::string& text, ImU32 colour) {
    ui::paint_label(painter, at, text, {.size = kLabelSize, .colour = colour});
}

float band_value(const docx::ParagraphProps& props, SpacingBand kind) {
    switch (kind) {
        case SpacingBand::Before:
            return props.space_before;
        case SpacingBand::After:
            return props.space_after;
        case SpacingBand::LineSpacing:
            break;
    }
    // Line spacing leaves the switch by its break and is returned here, in lines and not in points
    // like the other two.
    return props.line;
}

std::string value_text(SpacingBand kind, float value) {
    switch (kind) {
        case SpacingBand::Before:
            // Whole points are shown, with halves rounded away from zero: 7.5 reads "Before 8 pt".
            // This changes the text alone, not the value that is stored.
            return "Before " + std::to_string(std::lround(value)) + " pt";
        case SpacingBand::After:
            return "After " + std::to_string(std::lround(value)) + " pt";
        case SpacingBand::LineSpacing:
            break;
    }
    char text[32];
    std::snprintf(text, sizeof text, "%.2f lines", static_cast<double>(value));
    return text;
}

// The y of a band's outer edge, where its handle lies.
float handle_y(const BandParagraph& p, SpacingBand kind) {
    // Spacing is in points and the paragraph's edges are in px, hence the scale. With top 200,
    // scale 1.5 and 12 pt before, the edge is at 182; with bottom 260 and 8 pt after, it is at
    // 272. A space of zero puts the handle on the text's own edge, where it can still be grabbed.
    return kind == SpacingBand::Before ? p.top - p.scale * p.props.space_before
                                       : p.bottom + p.scale * p.props.space_after;
}

// Shared by the painted bracket and its invisible handle, so that the dot and the square that
// reacts to the pointer stay on the same spot.
float bracket_x(const BandParagraph& p) { return p.text_left + p.text_width + kBracketGap; }

// The band of the space before or after: filled, or hatched where contextual spacing
// leaves it out; labelled on a selected paragraph.
void paint_band(ImDrawList& painter, const BandParagraph& p, SpacingBand kind) {
    const bool before = kind == SpacingBand::Before;
    const float space = before ? p.props.space_before : p.props.space_after;
    // A zero space has no band, hatch or label, though a selected paragraph keeps its handle
    // there.
    if (space <= 0) return;
    const float edge = handle_y(p, kind);
    const ImVec2 min{p.text_left, before ? edge : p.bottom};
    const ImVec2 max{p.text_left + p.text_width, before ? p.top : edge};
    const ImU32 colour = before ? kBandBeforeColour : kBandAfterColour;
    // The hatch covers the height the space would have had. The words go with the space before; a
    // left-out space after has the hatch alone.
    if (before ? p.before_left_out : p.after_left_out) {
        paint_same_style_hatch(painter, min, max);
        if (before && p.selected) label(painter, {p.page_left + kLabelInset, min.y}, "left out: same style", kBandSameStyleColour);
        return;
    }
    // A neighbour gets half the alpha of a selected paragraph, 35 against 70, and no label.
    painter.AddRectFilled(min, max, with_alpha(colour, p.selected ? kSelectedAlpha : kNeighbourAlpha));
    if (p.selected) label(painter, {p.page_left + kLabelInset, min.y}, value_text(kind, space), colour);
}

void paint_edge_highlight(ImDrawList& painter, const BandParagraph& p, SpacingBand kind) {
    const float y = handle_y(p, kind);
    painter.AddLine({p.text_left, y}, {p.text_left + p.text_width, y},
                    kind == SpacingBand::Before ? kBandBeforeColour : kBandAfterColour, 2.0F);
}

void paint_line_bracket(ImDrawList& painter, const BandParagraph& p, bool active) {
    const float x = bracket_x(p);
    painter.AddLine({x, p.top}, {x, p.bottom}, kBandLineColour, kBracketWidth);
    painter.AddLine({x - kTick, p.top}, {x, p.top}, kBandLineColour, kBracketWidth);
    painter.AddLine({x - kTick, p.bottom}, {x, p.bottom}, kBandLineColour, kBracketWidth);
    const std::string text = value_text(SpacingBand::LineSpacing, p.props.line);
    const ImVec2 size = ui::label_size(text, {.size = kLabelSize});
    // Centred on the bracket's height: from top 100 to bottom 160, a label 12 px high starts at
    // 124.
    label(painter, {x + 4, (p.top + p.bottom) / 2 - size.y / 2}, text, kBandLineColour);
    if (active) painter.AddCircleFilled({x, p.bottom}, kLineHandleDot, kBandLineColour);
}

void paint_badges(ImDrawList& painter, const BandParagraph& p) {
    // The rows close up, because y moves on just for a badge that is shown. With "Keep lines
    // together" and "Page break before" alone, they stand 24 and 36 px below the top.
    float y = p.top + kBadgeTop;
    const auto badge = [&](bool shown, const char* text) {
        if (!shown) return;
        label(painter, {p.page_left + kLabelInset, y}, text, kBandBreaksColour);
        y += kBadgeRow;
    };
    badge(p.props.keep_next, "Keep with next");
    badge(p.props.keep_lines, "Keep lines together");
    badge(p.props.page_break_before, "Page break before");
    // The test is turned round here: this badge tells that a setting is off.
    badge(!p.props.widow_control, "No widow/orphan control");
}

void paint_paragraph(ImDrawList& painter, const BandParagraph& p, const std::optional<BandHandle>& hovered,
                     const std::optional<detail::SpacingBandDrag>& drag) {
    // The drag is tested beside the hover so that the handle stays lit when the pointer has left
    // its thin strip. An empty `hovered` equals no handle.
    const auto active = [&](SpacingBand kind) {
        return hovered == BandHandle{p.block, kind} || (drag && drag->block == p.block && drag->kind == kind);
    };
    paint_band(painter, p, SpacingBand::Before);
    if (p.selected && active(SpacingBand::Before)) paint_edge_highlight(painter, p, SpacingBand::Before);
    paint_band(painter, p, SpacingBand::After);
    // A neighbour is done after its two bands; highlights, bracket and badges belong to selected
    // paragraphs.
    if (!p.selected) return;
    if (active(SpacingBand::After)) paint_edge_highlight(painter, p, SpacingBand::After);
    paint_line_bracket(painter, p, active(SpacingBand::LineSpacing));
    paint_badges(painter, p);
}

// The dragged value on a dark box beside the pointer.
void paint_drag_label(ImDrawList& painter, ImVec2 pointer, const std::string& text) {
    const ui::LabelLook look{.size = kDragLabelSize, .colour = IM_COL32_WHITE};
    const ImVec2 size = ui::label_size(text, look);
    const ImVec2 corner{pointer.x + 14, pointer.y - 10};
    // The box is 10 px wider and 4 px taller than the text, which the offsets of 5 and 2 below
    // turn into even padding.
    painter.AddRectFilled(corner, {corner.x + size.x + 10, corner.y + size.y + 4}, kDragLabelFill, 3);
    ui::paint_label(painter, {corner.x + 5, corner.y + 2}, text, look);
}

// The drag's value this frame; on a release it is written and the drag ends.
void follow_drag(ImDrawList& painter, Editor& editor, const PageViewScene& scene, detail::PointerMemory& memory,
                 const detail::SpacingBandDrag& drag) {
    const ImGuiIO& io = ImGui::GetIO();
    const bool pointer = ImGui::IsMousePosValid();
    // ImGui marks a missing mouse position with a huge negative number, which would give an absurd
    // distance. The drag counts as not moved in that case.
    const float dy = pointer ? io.MousePos.y - drag.start_y : 0;
    const float value = dragged_band_value(drag.kind, drag.start_value, dy, px_per_point(scene.view), io.KeyShift);
    if (pointer) paint_drag_label(painter, io.MousePos, value_text(drag.kind, value));
    // The value is worked out before this test, so the pointer's position on the release frame
    // still counts. Until then nothing is written, and the bands keep showing the stored spacing
    // while the label shows the new one.
    if (!ImGui::IsMouseReleased(0)) return;
    write_spacing_band(editor, drag.block, drag.kind, value);
    // `drag` refers to the caller's own copy, so clearing the memory does not pull it away.
    memory.set_spacing_band_drag(std::nullopt);
}

}  // namespace

std::optional<BandHandle> spacing_band_handles(const Editor& editor, const PageViewScene& scene, ImGuiID pages_id) {
    std::optional<BandHandle> hovered;
    detail::PointerMemory memory(pages_id);
    for (const BandParagraph& p : band_paragraphs(editor, scene)) {
        if (!p.selected) continue;
        // The block and, further in, the kind go on the ID stack because the buttons all carry the
        // same name; without them their ids would clash.
        ImGui::PushID(static_cast<int>(p.block));
        for (const SpacingBand kind : {SpacingBand::Before, SpacingBand::After, SpacingBand::LineSpacing}) {
            const bool line = kind == SpacingBand::LineSpacing;
            const ImVec2 size = line ? ImVec2{kLineHandleSide, kLineHandleSide} : ImVec2{p.text_width, kStripHeight};
            const ImVec2 centre = line ? ImVec2{bracket_x(p), p.bottom}
                                       : ImVec2{p.text_left + p.text_width / 2, handle_y(p, kind)};
            // ImGui places an item by its top left corner, so half the size is taken off. A strip
            // for an edge at 182 spans 179 to 185.
            ImGui::SetCursorScreenPos({centre.x - size.x / 2, centre.y - size.y / 2});
            ImGui::PushID(static_cast<int>(kind));
            // InvisibleButton asserts on a zero size, which a paragraph without text width would
            // give.
            ImGui::InvisibleButton("##band-handle", {std::max(size.x, 1.0F), size.y});
            ImGui::PopID();
            if (ImGui::IsItemHovered()) hovered = BandHandle{p.block, kind};
            // True on the press frame alone, so the starting value and y are recorded once. Later
            // frames measure from that point instead of adding up small steps.
            if (ImGui::IsItemActivated())
                memory.set_spacing_band_drag(detail::SpacingBandDrag{
                    .block = p.block, .start_value = band_value(p.props, kind), .kind = kind,
                    .start_y = ImGui::GetIO().MousePos.y});
        }
        ImGui::PopID();
    }
    return hovered;
}

void paint_spacing_bands(ImDrawList& painter, Editor& editor, const PageViewScene& scene,
                         const PageViewWidget& widget, const std::optional<BandHandle>& hovered) {
    detail::PointerMemory memory(widget.id);
    const std::optional<detail::SpacingBandDrag> drag = memory.spacing_band_drag();
    const std::vector<BandParagraph> listed = band_paragraphs(editor, scene);
    // A running drag goes on even when no paragraph is listed any more, since follow_drag must
    // still see the release to end it.
    if (listed.empty() && !drag) return;
    painter.PushClipRect(widget.clip_min, widget.clip_max, true);
    for (const BandParagraph& p : listed) paint_paragraph(painter, p, hovered, drag);
    // ImGui resets the cursor shape every frame, so it is asked for again as long as the hover or
    // drag lasts.
    if (hovered || drag) ImGui::SetMouseCursor(ImGuiMouseCursor_ResizeNS);
    // Comes after the bands so that the value label lies on top of them.
    if (drag) follow_drag(painter, editor, scene, memory, *drag);
    painter.PopClipRect();
}

}  // namespace voru
