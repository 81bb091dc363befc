// The Customise list pane: the numbering check, a level selector, a picture of the
// working copy's levels over a centimetre ruler whose markers drag the selected
// level's number, text indent and tab stop, the level's controls, and OK and Cancel.

#include "ui/widgets/buttons.hpp"
#include "ui/widgets/labels.hpp"
#include "ui/widgets/widget_colours.hpp"
#include "voru/panes/lists/list_panes.hpp"
#include "voru/ribbon/pane_menus/list_level_rows.hpp"
#include "voru/editor/lists/customise_list.hpp"
#include "voru/panes/lists/numbering_check_section.hpp"

#include <algorithm>
#include <array>
#include <cstdio>
#include <imgui.h>
#include <string>

namespace voru {

namespace {

constexpr float kPreviewWidest = 300;
constexpr float kPreviewHeight = 189;
constexpr float kPreviewRounding = 4;
// The selected level's markers hang at the bottom of this band, so its height has to leave room
// for the 12 point marker squares as well as the centimetre numbers.
constexpr float kRulerHeight = 24;
constexpr float kRulerInset = 10;
constexpr float kRulerCentimetres = 12;
// Rows are placed by fixed steps, not by measured text: a ninth row starts at 31 + 8 * 17 = 167,
// which leaves 22 points of the 189 point preview for it. Changing the step or the first row means
// checking that sum again.
constexpr float kFirstRowTop = 31;
constexpr float kRowStep = 17;
constexpr float kNumberSize = 10;
constexpr float kRulerNumberSize = 8;
constexpr float kMarkerSide = 12;
constexpr float kLineEndInset = 10;

constexpr ImU32 kPreviewStroke = ui::kPanelStroke;
constexpr ImU32 kRulerFill = ui::kPanelStroke;
constexpr ImU32 kRulerInk = ui::kHintText;
constexpr ImU32 kSelectedNumber = ui::kTitleText;
constexpr ImU32 kOtherNumber = ui::kPreviewGrey;
constexpr ImU32 kSelectedLine = IM_COL32(51, 51, 51, 255);
constexpr ImU32 kOtherLine = ui::kPreviewLightGrey;
constexpr ImU32 kIndentMarker = ui::kMarkerFill;
constexpr ImU32 kTabMarker = ui::kTitleText;
constexpr ImU32 kActiveMarker = ui::kPrimaryFill;
constexpr ImU32 kValueBox = ui::kDarkLabelFill;

constexpr std::string_view kNewListHint = "The caret is not in a list, so OK puts this new list on the selection.";

// The ruler's scale: where 0 cm lies and how many points a centimetre takes.
struct RulerScale {
    float origin = 0;
    float per_centimetre = 1;

    // The one conversion from document twips to screen x, shared by the rows, the markers and the
    // drag label, so they line up. At the full 300 point width a centimetre takes (300 - 20) / 12,
    // about 23.3 points, so 2 cm lies about 46.7 points right of the origin.
    float x_of(std::int32_t twips) const { return origin + tab_stop_centimetres(twips) * per_centimetre; }
    float centimetres_at(float x) const { return (x - origin) / per_centimetre; }
};

void level_selector(CustomiseListDraft& draft) {
    ImGui::AlignTextToFramePadding();
    ImGui::TextUnformatted("Level");
    for (std::size_t k = 0; k < docx::num_level_count; ++k) {
        ImGui::SameLine();
        // Read once before the button: a click changes draft.selected halfway through this step,
        // and testing it again would leave the colour push and pop unbalanced.
        const bool chosen = draft.selected == k;
        // A list that defines fewer levels offers only those.
        const bool defined = k < draft.levels.size();
        ImGui::BeginDisabled(!defined);
        if (chosen) ImGui::PushStyleColor(ImGuiCol_Button, ImGui::GetStyleColorVec4(ImGuiCol_ButtonActive));
        // The second test of defined keeps draft.selected below levels.size() even if a disabled
        // button is activated. The preview and the level's controls index levels with it
        // unchecked.
        if (ImGui::Button(std::to_string(k + 1).c_str()) && defined) draft.selected = k;
        if (chosen) ImGui::PopStyleColor();
        ImGui::EndDisabled();
    }
}

// Where a row's paragraph text starts after its number.
float text_start(const docx::LevelSpec& level, const RulerScale& ruler, float number_end) {
    // A level that names no suffix is treated as having a tab, the same default the "Follow number
    // with" menu shows.
    switch (level.suffix.value_or(docx::LevelSuffix::Tab)) {
        case docx::LevelSuffix::Nothing:
            return number_end + 1;
        case docx::LevelSuffix::Space:
            return number_end + 4;
        case docx::LevelSuffix::Tab:
            break;
    }
    const float tab = level.tab ? ruler.x_of(*level.tab) : 0;
    // A tab stop counts only when it lies more than a point past the number; otherwise the text
    // falls back to the indent. The last line then keeps a gap of at least 3 points. With the
    // number ending at 50 and a tab at 45, an indent at 60 gives 60, and one at 40 gives 53.
    const float stop = level.tab && tab > number_end + 1 ? tab : ruler.x_of(level.left);
    return std::max(number_end + 3, stop);
}

void paint_ruler(ImDrawList& painter, ImVec2 min, float width, const RulerScale& ruler) {
    painter.AddRectFilled(min, {min.x + width, min.y + kRulerHeight}, kRulerFill, kPreviewRounding,
                          ImDrawFlags_RoundCornersTop);
    const float middle = min.y + kRulerHeight / 2;
    // Counts whole quarter centimetres from 0 to 48, so each x comes straight from its index and
    // no rounding error builds up. Multiples of 4 get a number, the halves a 5 point tick and the
    // other quarters a 3 point tick: 6 is the half tick at 1.5 cm.
    for (int quarter = 0; quarter <= static_cast<int>(kRulerCentimetres) * 4; ++quarter) {
        const float x = ruler.origin + static_cast<float>(quarter) / 4 * ruler.per_centimetre;
        if (quarter % 4 == 0) {
            const std::string number = std::to_string(quarter / 4);
            const ImVec2 size = ui::label_size(number, {.size = kRulerNumberSize});
            ui::paint_label(painter, {x - size.x / 2, middle - size.y / 2}, number,
                            {.size = kRulerNumberSize, .colour = kRulerInk});
            continue;
        }
        const float reach = quarter % 2 == 0 ? 2.5F : 1.5F;
        painter.AddLine({x, middle - reach}, {x, middle + reach}, kRulerInk);
    }
}

void paint_rows(ImDrawList& painter, ImVec2 min, float width, const RulerScale& ruler,
                const CustomiseListDraft& draft) {
    for (std::size_t k = 0; k < draft.levels.size(); ++k) {
        const docx::LevelSpec& level = draft.levels[k];
        const bool selected = k == draft.selected;
        const float y = min.y + kFirstRowTop + kRowStep * static_cast<float>(k);
        // Takes the whole list of levels as well as the index, since a level's number can include
        // those of the levels above it.
        const std::string number = level_sample_number(draft.levels, k);
        const ui::LabelLook look{.size = kNumberSize, .colour = selected ? kSelectedNumber : kOtherNumber};
        const ImVec2 size = ui::label_size(number, look);
        // The number's position is not stored: it is the text indent less the hanging amount. The
        // NumberPosition marker and the "Aligned at" field derive it in the same way.
        const float at = ruler.x_of(level.left - level.hanging);
        // The position is the number's right edge, middle or left edge, depending on the
        // justification. For a number 20 wide at x 100, "right" starts it at 80, "center" at 90
        // and anything else at 100.
        const float left = level.lvl_jc == "right" ? at - size.x : level.lvl_jc == "center" ? at - size.x / 2 : at;
        ui::paint_label(painter, {left, y}, number, look);
        const float line_y = y + size.y / 2;
        painter.AddLine({text_start(level, ruler, left + size.x), line_y}, {min.x + width - kLineEndInset, line_y},
                        selected ? kSelectedLine : kOtherLine, selected ? 2.0F : 1.0F);
    }
}

// One marker on the ruler band: a small triangle over its hit area, which starts a
// drag. True while it is hovered or dragged.
void ruler_marker(CustomiseListDraft& draft, LevelMarker marker, float x, float band_top, const char* tooltip) {
    // The hit area is a 12 point square centred on x and resting on the band's lower edge, so with
    // x at 100 and the band at 0 it covers 94 to 106 across and 12 to 24 down.
    ImGui::SetCursorScreenPos({x - kMarkerSide / 2, band_top + kRulerHeight - kMarkerSide});
    // All the markers use the label "##marker", so the enum value on the ID stack is what tells
    // them apart to ImGui.
    ImGui::PushID(static_cast<int>(marker));
    ImGui::InvisibleButton("##marker", {kMarkerSide, kMarkerSide});
    ImGui::PopID();
    // Activation is reported only in the frame of the press. From then on the draft remembers the
    // drag, so it goes on after the pointer has left this small square.
    if (ImGui::IsItemActivated()) {
        draft.dragging = true;
        draft.marker = marker;
    }
    const bool hovered = ImGui::IsItemHovered();
    if (hovered) ImGui::SetTooltip("%s", tooltip);
    const bool active = hovered || (draft.dragging && draft.marker == marker);
    const ImU32 colour = active ? kActiveMarker : marker == LevelMarker::TabStop ? kTabMarker : kIndentMarker;
    const float bottom = band_top + kRulerHeight;
    const float half = kMarkerSide / 2 - 1;
    ImDrawList& painter = *ImGui::GetWindowDrawList();
    if (marker == LevelMarker::TabStop)
        painter.AddRectFilled({x - 1, bottom - kMarkerSide + 2}, {x + 1, bottom}, colour);
    else if (marker == LevelMarker::NumberPosition)
        painter.AddTriangleFilled({x - half, bottom - kMarkerSide + 2}, {x + half, bottom - kMarkerSide + 2},
                                  {x, bottom - 2}, colour);
    else
        painter.AddTriangleFilled({x - half, bottom}, {x + half, bottom}, {x, bottom - kMarkerSide + 4}, colour);
}

// Moves the dragged marker to the pointer, and shows the value over the ruler.
void follow_drag(CustomiseListDraft& draft, const RulerScale& ruler, float band_top, bool dragging_before) {
    const ImGuiIO& io = ImGui::GetIO();
    // Without a valid pointer position the level keeps its last value, while the check below can
    // still end the drag.
    if (ImGui::IsMousePosValid()) {
        const float centimetres = snap_ruler_centimetres(ruler.centimetres_at(io.MousePos.x), io.KeyAlt);
        const std::int32_t twips = docx::centimetres_to_twips(centimetres);
        docx::LevelSpec& level = draft.levels[draft.selected];
        // Number and text positions go through the move functions because both depend on left and
        // hanging. The tab stop is a value of its own and is simply assigned.
        if (draft.marker == LevelMarker::NumberPosition) move_number_position(level, twips);
        if (draft.marker == LevelMarker::TextIndent) move_text_indent(level, twips);
        if (draft.marker == LevelMarker::TabStop) level.tab = twips;
        std::array<char, 32> text{};
        std::snprintf(text.data(), text.size(), "%.2f cm", static_cast<double>(centimetres));
        const ui::LabelLook look{.size = kNumberSize, .colour = ui::kWhiteFill};
        const ImVec2 size = ui::label_size(text.data(), look);
        // Centred on the stored value, not on the pointer, so the box sits where the snapped
        // marker will be drawn.
        const float x = ruler.x_of(twips) - size.x / 2;
        const float y = band_top - size.y - 4;
        // The box lies above the preview's top edge, so it goes on the foreground list, which is
        // drawn over the windows and is not clipped to the pane.
        ImDrawList& painter = *ImGui::GetForegroundDrawList();
        painter.AddRectFilled({x - 4, y - 2}, {x + size.x + 4, y + size.y + 2}, kValueBox, kPreviewRounding);
        ui::paint_label(painter, {x, y}, text.data(), look);
    }
    // The press that started the drag does not end it; the next press or release does.
    if (dragging_before && (ImGui::IsMouseClicked(ImGuiMouseButton_Left) || ImGui::IsMouseReleased(ImGuiMouseButton_Left)))
        draft.dragging = false;
}

void preview(CustomiseListDraft& draft) {
    const ImVec2 min = ImGui::GetCursorScreenPos();
    const float width = std::min(ImGui::GetContentRegionAvail().x, kPreviewWidest);
    const ImVec2 max{min.x + width, min.y + kPreviewHeight};
    ImDrawList& painter = *ImGui::GetWindowDrawList();
    painter.AddRectFilled(min, max, ui::kWhiteFill, kPreviewRounding);
    painter.AddRect(min, max, kPreviewStroke, kPreviewRounding, 0, 1.0F);
    const RulerScale ruler{.origin = min.x + kRulerInset,
                           .per_centimetre = (width - 2 * kRulerInset) / kRulerCentimetres};
    paint_ruler(painter, min, width, ruler);
    paint_rows(painter, min, width, ruler, draft);

    // Must be read before the markers run: a press sets dragging in this same frame, and
    // follow_drag would otherwise see that click as the one that ends the drag.
    const bool dragging_before = draft.dragging;
    const docx::LevelSpec& level = draft.levels[draft.selected];
    ruler_marker(draft, LevelMarker::NumberPosition, ruler.x_of(level.left - level.hanging), min.y,
                 "Number aligned at: drag it");
    ruler_marker(draft, LevelMarker::TextIndent, ruler.x_of(level.left), min.y, "Text indent at: drag it");
    if (level.tab)
        ruler_marker(draft, LevelMarker::TabStop, ruler.x_of(*level.tab), min.y, "Tab stop after the number: drag it");
    if (draft.dragging) follow_drag(draft, ruler, min.y, dragging_before);
    // The markers moved the layout cursor and the painting reserved no space. Going back to the
    // corner and adding one item of the preview's size puts the next control below it.
    ImGui::SetCursorScreenPos(min);
    ImGui::Dummy({width, kPreviewHeight});
}

}  // namespace

// Runs every frame. The controls edit only the draft, which persists in state, and the edits reach
// the document only when OK hands it to apply_customised_list.
void customise_list_pane(PaneContext& context, ListPanesState& state) {
    Editor& editor = context.editor;
    numbering_check_section(editor);
    std::optional<CustomiseListDraft>& draft = state.customise;
    // A copy taken from another document never goes into this one.
    if (!draft || draft->document_id != editor.document_id()) draft = take_customise_list_draft(editor);

    // Comes before the preview and the settings, so a newly chosen level is shown by both in the
    // same frame.
    level_selector(*draft);
    ImGui::Dummy({0, 4});
    preview(*draft);
    list_level_settings(draft->levels[draft->selected], draft->selected, paragraph_style_choices(editor));
    ImGui::Dummy({0, 10});
    const bool ok = ui::primary_button("OK").clicked;
    ImGui::SameLine();
    const bool cancel = ui::secondary_button("Cancel").clicked;
    if (!draft->num_id) ui::label(kNewListHint, {.size = 13, .colour = ui::kHintText});
    if (!ok && !cancel) return;
    if (ok) apply_customised_list(editor, *draft);
    // Dropped only after applying, which reads it. With the draft gone, the next frame that shows
    // this pane takes a fresh copy, so cancelled edits do not come back.
    draft.reset();
    context.requests.push(ShowPane{});
}

}  // namespace voru
