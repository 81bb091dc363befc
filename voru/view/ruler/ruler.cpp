/*
 * Draws a horizontal ruler with ImGui and turns clicks and drags on it into paragraph edits.
 * paint_ruler gathers the geometry, the paragraph's properties and the caller's RulerMemory into
 * one RulerFrame and passes it through the markers, the tab stops and the text column in turn. A
 * drag starts there by setting memory.drag and lives across frames until follow_drag sees a button
 * released and hands it to drop, which edits the paragraph. The order of the steps matters: it
 * decides which item gets the pointer where areas overlap and which input counts as a click.
 */
#include "voru/view/ruler/ruler.hpp"

#include "ui/widgets/labels.hpp"
#include "ui/widgets/widget_colours.hpp"
#include "voru/editor/format/paragraphs/ruler_tabs.hpp"
#include "voru/view/ruler/tab_marker.hpp"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string_view>

namespace voru {

namespace {

constexpr ImU32 kBandFill = ui::kPanelStroke;
constexpr ImU32 kTickColour = ui::kHintText;
constexpr ImU32 kButtonHoverFill = ui::kCloseHoverFill;
constexpr ImU32 kDraggedFill = ui::kPrimaryFill;
constexpr ImU32 kGuideColour = ui::with_alpha(ui::kPrimaryFill, 153);
constexpr ImU32 kHintFill = ui::kDarkLabelFill;
constexpr float kNumberSize = 9;
constexpr float kHintSize = 11;
constexpr float kTickMiddle = 12;
// Px below the ruler's top. Keep it equal to kRulerTabMarkerDepth in ruler_geometry.cpp, which
// centres the clickable square; otherwise a tab stop is drawn beside the spot that reacts.
constexpr float kTabMarkerDepth = 17;
constexpr float kHintMiddle = 38;
// A click on a marker or a tab stop moves it by this much, centimetres.
constexpr float kNudgeCentimetres = 0.05F;
// Also the order in which the areas are submitted. ImGui gives the pointer to the earlier of two
// overlapping items, so where Hanging and Right meet, on the same rows, Hanging is the one
// grabbed.
constexpr std::array<IndentMarker, 4> kMarkerOrder{IndentMarker::FirstLine, IndentMarker::Hanging, IndentMarker::Left,
                                                   IndentMarker::Right};

// The format must consume exactly one double. Text longer than 63 characters is cut, not overrun.
std::string formatted(const char* format, double value) {
    std::array<char, 64> text{};
    std::snprintf(text.data(), text.size(), format, value);
    return text.data();
}

// A clickable area over `r` for both buttons; which one was let go over it, if any.
std::optional<int> area(const char* id, const RulerRect& r) {
    ImGui::SetCursorScreenPos({r.x0, r.y0});
    // ImGui does not accept a button of zero size, so an empty or inverted rectangle still becomes
    // 1 px each way.
    const bool clicked = ImGui::InvisibleButton(
        id, {std::max(r.x1 - r.x0, 1.0F), std::max(r.y1 - r.y0, 1.0F)},
        ImGuiButtonFlags_MouseButtonLeft | ImGuiButtonFlags_MouseButtonRight);
    if (!clicked) return std::nullopt;
    // 1 stands for the right button, 0 for the left; the nudges read this as their direction.
    return ImGui::GetIO().MouseReleased[1] ? 1 : 0;
}

// Asks about the item submitted last, so it has to follow area() before another item is made. It
// stays true in later frames of the same drag, which is why callers also check that memory.drag is
// empty.
bool drag_starts() { return ImGui::IsItemActive() && ImGui::IsMouseDragging(ImGuiMouseButton_Left); }

bool any_button_released() {
    const ImGuiIO& io = ImGui::GetIO();
    return std::ranges::any_of(io.MouseReleased, [](bool released) { return released; });
}

// The text a marker or tab stop at `x` shows while it moves.
std::string distance_text(const RulerGeometry& g, float x, bool right_indent) {
    // A right indent grows leftward from the column's right edge, so the subtraction is turned
    // round: with 40 px to a centimetre, a marker 60 px inside that edge reads 1.50 cm.
    if (right_indent) return formatted("%.2f cm from the right margin", (g.text_right - x) / g.centimetre());
    return formatted("%.2f cm", (x - g.text_left) / g.centimetre());
}

void paint_band(ImDrawList& painter, const RulerGeometry& g) {
    const RulerRect band = g.band();
    painter.AddRectFilled({band.x0, band.y0}, {band.x1, band.y1}, kBandFill);
    const RulerRect column = g.column();
    painter.AddRectFilled({column.x0, column.y0}, {column.x1, column.y1}, IM_COL32_WHITE);
    const float middle = g.top + kTickMiddle;
    for (const RulerTick& tick : ruler_ticks(g)) {
        // Zero centimetres marks a plain stroke, which includes the one at the column's left edge;
        // other ticks show their number in place of a stroke.
        if (tick.centimetres == 0) {
            painter.AddRectFilled({tick.x - 0.5F, middle - tick.half_length}, {tick.x + 0.5F, middle + tick.half_length},
                                  kTickColour);
            continue;
        }
        const std::string number = std::to_string(tick.centimetres);
        const ui::LabelLook look{.size = kNumberSize, .colour = kTickColour};
        const ImVec2 size = ui::label_size(number, look);
        ui::paint_label(painter, {tick.x - size.x / 2, middle - size.y / 2}, number, look);
    }
}

void kind_button(ImDrawList& painter, const RulerGeometry& g, RulerMemory& memory, bool clicks) {
    const RulerRect r = g.kind_button();
    const std::optional<int> clicked = area("##tab-kind", r);
    const bool hovered = ImGui::IsItemHovered();
    // Steps through the kinds by enumerator value and wraps from 4 to 0, so the count here has to
    // follow the enumeration. The marker and tooltip below read the value after this step and show
    // the new kind in the same frame.
    if (clicked && clicks)
        memory.new_tab_kind = static_cast<docx::TabAlignment>((static_cast<int>(memory.new_tab_kind) + 1) % 5);
    painter.AddRectFilled({r.x0, r.y0}, {r.x1, r.y1}, hovered ? kButtonHoverFill : IM_COL32_WHITE, 2);
    painter.AddRect({r.x0 + 0.5F, r.y0 + 0.5F}, {r.x1 - 0.5F, r.y1 - 0.5F}, kBandFill, 2);
    paint_tab_marker(painter, (r.x0 + r.x1) / 2, (r.y0 + r.y1) / 2, memory.new_tab_kind, ui::kTitleText);
    if (hovered)
        ImGui::SetTooltip("%s: a click on the ruler puts one. Click here for another kind.",
                          kTabKindNames[static_cast<std::size_t>(memory.new_tab_kind)].data());
}

// The shapes stay within the rows that indent_marker_rect makes clickable: a triangle pointing
// down at the top, one pointing up in the middle, a bar at the foot. Change both together.
void paint_marker(ImDrawList& painter, IndentMarker kind, float x, float t, ImU32 colour) {
    switch (kind) {
        case IndentMarker::FirstLine: painter.AddTriangleFilled({x - 5, t + 1}, {x + 5, t + 1}, {x, t + 8}, colour); break;
        case IndentMarker::Left: painter.AddRectFilled({x - 5, t + 18.5F}, {x + 5, t + 23.5F}, colour, 1); break;
        case IndentMarker::Hanging:
        case IndentMarker::Right: painter.AddTriangleFilled({x - 5, t + 17}, {x + 5, t + 17}, {x, t + 10}, colour); break;
    }
}

// References to what one paint_ruler call works on; it must not outlive that call. The properties
// were read before any edit of this frame, so an edit shows on the ruler in the next one.
struct RulerFrame {
    ImDrawList& painter;
    Editor& editor;
    RulerMemory& memory;
    const RulerGeometry& g;
    const docx::ParagraphProps& props;
    bool clicks;  // no drag was going on when the frame started
    double now;
};

// Replaces the hint before it and restarts its time. A drag calls this every frame, so its last
// hint lingers for the full period after the button is let go.
void make_hint(RulerFrame& f, std::string text, float x) { f.memory.hint = {std::move(text), x, f.now}; }

void indent_markers(RulerFrame& f) {
    for (const IndentMarker kind : kMarkerOrder) {
        const float x = indent_marker_x(f.g, kind, f.props);
        // The areas share one label, so the pushed kind is what keeps their ImGui ids apart.
        ImGui::PushID(static_cast<int>(kind));
        const std::optional<int> clicked = area("##indent", indent_marker_rect(f.g, kind, x));
        if (ImGui::IsItemHovered() && !f.memory.drag)
            ImGui::SetTooltip("%s: drag it, or click to move it a little left (right click: right).",
                              kIndentMarkerLabels[static_cast<std::size_t>(kind)].data());
        // Letting a drag go back over the marker's own area also reports a click. Without the
        // clicks flag, that release would nudge the marker as well as drop it.
        if (clicked && f.clicks) {
            const float step = f.g.centimetre() * kNudgeCentimetres;
            const float moved = *clicked == 1 ? x + step : x - step;
            apply_ruler_indent_drag(f.g.values(f.props), f.editor, static_cast<std::uint8_t>(kind), moved);
            make_hint(f, distance_text(f.g, moved, kind == IndentMarker::Right), moved);
        }
        if (drag_starts() && !f.memory.drag) f.memory.drag = RulerMemory::Drag{.marker = kind};
        // A tab stop drag leaves marker empty, and an empty optional equals no kind, so no indent
        // marker lights up for it.
        const bool dragged = f.memory.drag && f.memory.drag->marker == kind;
        paint_marker(f.painter, kind, x, f.g.top, dragged ? kDraggedFill : ui::kMarkerFill);
        ImGui::PopID();
    }
}

void tab_stops(RulerFrame& f) {
    const std::vector<docx::TabStop>& stops = f.props.tabs;
    // In points, as tab positions are stored, about 1.42 pt; the indent markers are nudged in
    // screen px instead.
    const float nudge = kNudgeCentimetres * kPointsPerCentimetre;
    for (std::size_t i = 0; i < stops.size(); ++i) {
        const float x = tab_stop_x(f.g, stops[i]);
        // Stops under the first kRulerHeight px of the page or past its right edge are neither
        // drawn nor clickable. The index still counts them, so a drag's index fits the full list.
        if (x < f.g.page_left + kRulerHeight || x > f.g.page_right) continue;
        ImGui::PushID(static_cast<int>(i));
        const std::optional<int> clicked = area("##tab", tab_stop_rect(f.g, x));
        if (ImGui::IsItemHovered() && !f.memory.drag)
            ImGui::SetTooltip("%s at %.2f cm: drag it, or drag it off the ruler to take it away.",
                              kTabKindNames[static_cast<std::size_t>(stops[i].alignment)].data(),
                              static_cast<double>(stops[i].position / kPointsPerCentimetre));
        if (clicked && f.clicks) {
            // The list is written back whole, so the change goes into a copy. A left nudge halts
            // at the text edge: a stop at 1 pt goes to 0, not to -0.42.
            std::vector<docx::TabStop> changed = stops;
            changed[i].position = *clicked == 1 ? changed[i].position + nudge
                                                : std::max(changed[i].position - nudge, 0.0F);
            write_ruler_tab_stops(f.editor, std::move(changed));
        }
        if (drag_starts() && !f.memory.drag) f.memory.drag = RulerMemory::Drag{.tab = i};
        // The marker check is needed because an indent drag leaves tab at 0, which would otherwise
        // highlight the first stop.
        const bool dragged = f.memory.drag && !f.memory.drag->marker && f.memory.drag->tab == i;
        paint_tab_marker(f.painter, x, f.g.top + kTabMarkerDepth, stops[i].alignment,
                         dragged ? kDraggedFill : ui::kTitleText);
        ImGui::PopID();
    }
}

// Its area lies under the markers and tab stops and must be submitted after them, so that they
// take the pointer first and a click on one does not also add a stop. Either button adds one,
// where it is let go.
void text_column(RulerFrame& f) {
    const std::optional<int> clicked = area("##column", f.g.column());
    if (!clicked || !f.clicks || f.memory.drag) return;
    std::vector<docx::TabStop> stops = f.props.tabs;
    stops.push_back({.position = clicked_tab_position(f.g, ImGui::GetIO().MousePos.x),
                     .leader = docx::TabLeaderKind::None,
                     .alignment = f.memory.new_tab_kind});
    write_ruler_tab_stops(f.editor, std::move(stops));
}

void drop(RulerFrame& f, const RulerMemory::Drag& drag, float x, bool off_ruler) {
    if (drag.marker) {
        apply_ruler_indent_drag(f.g.values(f.props), f.editor, static_cast<std::uint8_t>(*drag.marker), x);
        return;
    }
    std::vector<docx::TabStop> stops = f.props.tabs;
    if (stops.empty()) return;
    // The drag outlives single frames and the list may have shrunk meanwhile, so the index is
    // brought into range: index 3 with two stops left becomes 1.
    const std::size_t index = std::min(drag.tab, stops.size() - 1);
    if (off_ruler)
        remove_tab_stop(stops, index);
    else
        stops[index].position = (x - f.g.text_left) / f.g.scale;
    // A moved stop goes from screen px back to points: 96 px right of the text edge at 4/3 px a
    // point is 72 pt.
    write_ruler_tab_stops(f.editor, std::move(stops));
}

void follow_drag(RulerFrame& f, float visible_bottom) {
    if (!f.memory.drag) return;
    const ImGuiIO& io = ImGui::GetIO();
    // Copied because the drag is cleared below before drop still needs it.
    const RulerMemory::Drag drag = *f.memory.drag;
    const float x = dragged_x(f.g, io.MousePos.x, io.KeyCtrl);
    f.painter.AddLine({x, f.g.top + kRulerHeight}, {x, visible_bottom}, kGuideColour, 1);
    // Tab stops alone can be pulled off, and just downward; an indent marker follows the pointer's
    // x at any depth.
    const bool off_ruler = !drag.marker && io.MousePos.y > f.g.top + kTabRemovalDepth;
    make_hint(f, off_ruler ? std::string("Let go to take it away")
                           : distance_text(f.g, x, drag.marker == IndentMarker::Right),
              x);
    // Any button's release ends the drag. Until then the paragraph is untouched, which makes the
    // whole drag a single edit.
    if (!any_button_released()) return;
    f.memory.drag.reset();
    drop(f, drag, x, off_ruler);
}

// Draws the hint while it is young; the seconds it has left.
std::optional<double> paint_hint(ImDrawList& painter, RulerMemory& memory, float top, double now) {
    if (!memory.hint) return std::nullopt;
    // A hint made at 10.0 s has 0.7 s left at 10.5 s. That remainder goes back to the caller.
    const double left = kRulerHintSeconds - (now - memory.hint->made);
    if (left <= 0) {
        memory.hint.reset();
        return std::nullopt;
    }
    const ui::LabelLook look{.size = kHintSize, .colour = IM_COL32_WHITE};
    const ImVec2 text = ui::label_size(memory.hint->text, look);
    // The box adds 6 px at each side and 3 px above and below the text, and is centred on the
    // hint's x.
    const ImVec2 min{memory.hint->x - (text.x + 12) / 2, top + kHintMiddle - (text.y + 6) / 2};
    painter.AddRectFilled(min, {min.x + text.x + 12, min.y + text.y + 6}, kHintFill, 4);
    ui::paint_label(painter, {min.x + 6, min.y + 3}, memory.hint->text, look);
    return left;
}

// None without a selection or when ruler_frame finds no page. The ruler hangs from the top of the
// visible part, not from the page.
std::optional<RulerGeometry> geometry_for(const Editor& editor, const RulerScene& scene) {
    if (!editor.selection()) return std::nullopt;
    const std::optional<std::size_t> frame = ruler_frame(scene.frames, scene.blocks, editor.document().body,
                                                         editor.selection()->focus, scene.view, scene.visible);
    if (!frame) return std::nullopt;
    return ruler_geometry(scene.frames[*frame], scene.view, scene.visible.y0);
}

}  // namespace

std::optional<RulerRect> ruler_band(const Editor& editor, const RulerScene& scene) {
    if (!editor.first_selected_paragraph()) return std::nullopt;
    const std::optional<RulerGeometry> g = geometry_for(editor, scene);
    if (!g) return std::nullopt;
    return g->band();
}

std::optional<double> paint_ruler(ImDrawList& painter, Editor& editor, RulerMemory& memory, const RulerScene& scene) {
    const std::optional<RulerGeometry> g = geometry_for(editor, scene);
    if (!g) return std::nullopt;
    const std::optional<docx::ParagraphProps> props = editor.resolved_paragraph_properties();
    if (!props) return std::nullopt;
    // Each area moves ImGui's layout cursor, so it is saved here and put back before returning,
    // leaving the caller's layout as it was.
    const ImVec2 cursor = ImGui::GetCursorScreenPos();
    ImGui::PushID("##ruler");
    paint_band(painter, *g);
    // Whether a drag is going on is noted before the steps below can start or end one.
    RulerFrame f{painter, editor, memory, *g, *props, !memory.drag, ImGui::GetTime()};
    kind_button(painter, *g, memory, f.clicks);
    indent_markers(f);
    tab_stops(f);
    text_column(f);
    follow_drag(f, scene.visible.y1);
    ImGui::PopID();
    ImGui::SetCursorScreenPos(cursor);
    // Painted last, so a hint made in this frame shows at once and lies over the ruler.
    return paint_hint(painter, memory, g->top, f.now);
}

}  // namespace voru
