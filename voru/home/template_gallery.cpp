/*
 * Lays out one clickable tile per template label, wrapping to the available width, and paints each
 * with a page sketched from lines. The index into the labels ties everything together: it selects
 * the sketch, is stored as the chosen template and travels in the request to create a document.
 * Each tile handles its input before painting, so a new choice shows in the same frame. The
 * section's open flag is read before its header is drawn and written back after it.
 */
#include "voru/home/template_gallery.hpp"

#include "ui/widgets/labels.hpp"
#include "ui/widgets/widget_colours.hpp"
#include "voru/home/home_widgets.hpp"
#include "voru/home/templates.hpp"

#include <algorithm>
#include <span>

namespace voru {

namespace {

// The width is the page's 100 plus 8 on either side; the height leaves room for the label band
// below the page.
const ImVec2 kTileSize{116, 186};
const ImVec2 kPageSize{100, 132};
constexpr float kTileGap = 22;
constexpr float kRowGap = 14;
constexpr ImU32 kLight = ui::kPreviewLightGrey;
constexpr ImU32 kGrey = ui::kPreviewGrey;
constexpr ImU32 kReportTitleBand = IM_COL32(68, 114, 196, 255);

// One stroke of a sketch: at `y` below the page's top, `fraction` of the text width long.
struct Stroke {
    float y;
    float fraction;
    float thickness = 1;
    ImU32 colour = kLight;
};

// The first stroke, for example, lies 14 below the page's top and is 0.45 of 76, about 34 pixels,
// long and 3 thick.
constexpr Stroke kLetter[] = {{14, 0.45F, 3, kGrey}, {22, 0.6F}, {34, 0.3F}, {46, 0.35F}, {51, 0.4F}, {56, 0.3F},
                              {68, 1},  {74, 1},  {80, 1},  {86, 1}, {92, 1}, {98, 1}, {104, 0.5F}, {118, 0.3F}};
constexpr Stroke kMemo[] = {{16, 0.35F, 4, kGrey}, {30, 0.5F}, {37, 0.5F}, {44, 0.5F}, {51, 0.5F}, {60, 1, 1, kGrey},
                            {70, 1}, {76, 1}, {82, 1}, {88, 1}, {94, 1}, {100, 0.6F}};
constexpr Stroke kMeeting[] = {{16, 0.6F, 4, kGrey}, {28, 0.4F}, {35, 0.6F}, {50, 0.3F, 2, kGrey}, {58, 0.8F},
                               {64, 0.8F}, {78, 0.3F, 2, kGrey}, {86, 0.8F}, {92, 0.8F}, {98, 0.8F},
                               {112, 0.3F, 2, kGrey}, {120, 0.8F}, {126, 0.8F}};
constexpr Stroke kCalendarTitle[] = {{16, 0.5F, 4, IM_COL32(138, 109, 59, 255)}};
constexpr Stroke kReport[] = {{54, 0.3F, 1.5F, IM_COL32(232, 232, 232, 255)}, {80, 0.8F}, {87, 0.8F}, {94, 0.8F},
                              {101, 0.8F}, {108, 0.8F}};

// The cases must stay in step with the order of the labels and with the indices in
// template_paragraphs(). Index 0 and unknown ones get no strokes, which leaves a blank page.
std::span<const Stroke> strokes(std::size_t index) {
    switch (index) {
    case 1: return kLetter;
    case 2: return kMemo;
    case 3: return kMeeting;
    case 4: return kCalendarTitle;
    case 5: return kReport;
    default: return {};
    }
}

void sketch(ImDrawList& painter, std::size_t index, ImVec2 page) {
    const float left = page.x + 12;
    // The page's 100 less a margin of 12 on both sides.
    const float width = 76;
    // The band goes in before the strokes because later drawing covers earlier; the report's first
    // stroke, at 54, lies on the band between 30 and 64.
    if (index == 5) {
        painter.AddRectFilled({page.x, page.y + 30}, {page.x + kPageSize.x, page.y + 64}, kReportTitleBand);
        painter.AddLine({left, page.y + 44}, {left + 50, page.y + 44}, IM_COL32_WHITE, 4);
    }
    if (index == 4) {
        // Seven columns need eight vertical lines, and six rows need seven horizontal ones below.
        // The divisions spread them evenly over a grid 76 wide and 82 high.
        for (int i = 0; i <= 7; ++i) {
            const float x = left + width * static_cast<float>(i) / 7;
            painter.AddLine({x, page.y + 30}, {x, page.y + 112}, kLight, 0.6F);
        }
        for (int i = 0; i <= 6; ++i) {
            const float y = page.y + 30 + 82 * static_cast<float>(i) / 6;
            painter.AddLine({left, y}, {left + width, y}, kLight, 0.6F);
        }
    }
    for (const Stroke& stroke : strokes(index))
        painter.AddLine({left, page.y + stroke.y}, {left + stroke.fraction * width, page.y + stroke.y}, stroke.colour,
                        stroke.thickness);
}

void tile(HomeState& state, std::size_t index) {
    const ImVec2 min = ImGui::GetCursorScreenPos();
    ImGui::PushID(static_cast<int>(index));
    if (ImGui::InvisibleButton("##tile", kTileSize)) state.chosen_template = index;
    const bool hovered = ImGui::IsItemHovered();
    // The button reports a click on release, whereas a double click is seen at the second press.
    // The choice is therefore set here as well, so it agrees with the request.
    if (hovered && ImGui::IsMouseDoubleClicked(ImGuiMouseButton_Left)) {
        state.chosen_template = index;
        ask_for(state, CreateFromTemplate{index});
    }
    ImGui::PopID();
    // Read after the input above, so a tile just clicked is painted as chosen at once.
    const bool chosen = state.chosen_template == index;
    ImDrawList& painter = *ImGui::GetWindowDrawList();
    const ImVec2 page{min.x + 8, min.y + 4};
    const ImVec2 page_max{page.x + kPageSize.x, page.y + kPageSize.y};
    // Being chosen outranks being hovered, here and for the colour. The rectangle is moved
    // outwards by half this width, so a thicker outline grows away from the page instead of over
    // it.
    const float outline = chosen ? 3 : hovered ? 1.5F : 1;
    const ImU32 outline_colour = chosen ? ui::kPrimaryFill : hovered ? ui::kHoveredOutline : ui::kPanelStroke;
    painter.AddRect({page.x - outline / 2, page.y - outline / 2}, {page_max.x + outline / 2, page_max.y + outline / 2},
                    outline_colour, 5, 0, outline);
    painter.AddRectFilled(page, page_max, IM_COL32_WHITE, 4);
    sketch(painter, index, page);
    const ImVec2 band{min.x + 2, page_max.y + 10};
    const ImVec2 band_max{min.x + kTileSize.x - 2, page_max.y + 32};
    if (chosen) painter.AddRectFilled(band, band_max, ui::kPrimaryFill, 4);
    const ui::LabelLook look{.size = 12.5F, .colour = chosen ? IM_COL32_WHITE : ui::kTitleText};
    const ImVec2 size = ui::label_size(kTemplateLabels.at(index), look);
    ui::paint_label(painter, {(band.x + band_max.x - size.x) / 2, (band.y + band_max.y - size.y) / 2},
                    kTemplateLabels.at(index), look);
}

void template_gallery(HomeState& state) {
    // Taken before the first tile, while the cursor still stands at the left edge of the full
    // width.
    const float right = ImGui::GetCursorScreenPos().x + ImGui::GetContentRegionAvail().x;
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, {kTileGap, kRowGap});
    for (std::size_t i = 0; i < kTemplateLabels.size(); ++i) {
        tile(state, i);
        // Where the next tile would end if it stayed on this line: after a tile ending at 116 that
        // is 116 + 22 + 116 = 254. This relies on the tile's button being the last submitted item.
        const float next_right = ImGui::GetItemRectMax().x + kTileGap + kTileSize.x;
        // The last tile does not ask for the same line, so whatever follows the gallery starts
        // below it.
        if (i + 1 < kTemplateLabels.size() && next_right <= right) ImGui::SameLine();
    }
    ImGui::PopStyleVar();
}

}  // namespace

void templates_section(HomeState& state, bool forced_open) {
    // The tiles follow the flag as it was before the header, so a change made there shows from the
    // next frame on. When forced open, the header's change is dropped and the stored flag stays
    // untouched.
    const bool was_open = forced_open || state.templates_open;
    bool open = was_open;
    section_header("Templates", open);
    if (!forced_open) state.templates_open = open;
    if (!was_open) return;
    template_gallery(state);
    ImGui::Dummy({0, 10});
    ImGui::Separator();
}

}  // namespace voru
