#include "docx/drawings/paragraph_borders.hpp"
#include "ui/widgets/colour_palette.hpp"
#include "ui/widgets/labels.hpp"
#include "voru/editor/core/caret_jump.hpp"
#include "voru/editor/format/paragraph_borders_commands.hpp"
#include "voru/panes/borders/borders_panes.hpp"
#include "voru/panes/borders/borders_preview.hpp"
#include "voru/view/border_style_preview.hpp"

#include <algorithm>
#include <imgui.h>
#include <string>

namespace voru {

namespace {

constexpr float kWidthComboWidth = 140;
constexpr float kSpaceBeforeApply = 12;
constexpr float kStyleTileHeight = 28;
constexpr int kStyleTilesPerRow = 4;
constexpr ImU32 kPreviewInk = IM_COL32(15, 23, 42, 255);
constexpr ImU32 kCurrentFill = IM_COL32(224, 231, 255, 255);
const ImVec2 kWidthSampleSize{60, 12};

// Reads the borders and shading of the caret's block when they were read from another
// block (or another document), dropping changes not applied.
void load(ParagraphBordersValues& values, const Editor& editor) {
    const ParagraphBordersSource source{editor.document_id, detail::caret_block(editor)};
    if (values.loaded_for == source) return;
    const auto& blocks = editor.document.body.blocks;
    BordersChoice choice{.line = editor.border_line, .sides = docx::paragraph_borders_at(blocks, source.block)};
    for (const auto* side : {&choice.sides.bottom, &choice.sides.top, &choice.sides.left, &choice.sides.right,
                             &choice.sides.between})
        if (*side) {
            choice.line = **side;
            break;
        }
    values = {.choice = choice,
              .shading = docx::paragraph_shading(blocks, source.block),
              .shading_changed = false,
              .loaded_for = source};
}

void borders_setting_row(BordersChoice& choice) {
    const docx::ParagraphBorders& sides = choice.sides;
    const bool box_sides = sides.top && sides.bottom && sides.left && sides.right;
    const bool none = !sides.top && !sides.bottom && !sides.left && !sides.right && !sides.between;
    const auto preset = [](const char* label, bool selected) {
        if (selected) ImGui::PushStyleColor(ImGuiCol_Button, kCurrentFill);
        const bool clicked = ImGui::Button(label);
        if (selected) ImGui::PopStyleColor();
        return clicked;
    };
    if (preset("None", none)) choice.set_sides({});
    ImGui::SameLine();
    if (preset("Box", box_sides && !sides.between))
        choice.set_sides({BorderSide::Top, BorderSide::Bottom, BorderSide::Left, BorderSide::Right});
    ImGui::SameLine();
    if (preset("All", box_sides && sides.between))
        choice.set_sides({BorderSide::Top, BorderSide::Bottom, BorderSide::Left, BorderSide::Right, BorderSide::Between});
}

void border_style_grid(BordersChoice& choice) {
    const float spacing = ImGui::GetStyle().ItemSpacing.x;
    const float width = (ImGui::GetContentRegionAvail().x - spacing * (kStyleTilesPerRow - 1)) / kStyleTilesPerRow;
    for (std::size_t i = 0; i < kBorderStyleChoices.size(); ++i) {
        const BorderStyleChoice& entry = kBorderStyleChoices[i];
        if (i % kStyleTilesPerRow != 0) ImGui::SameLine();
        ImGui::PushID(static_cast<int>(i));
        const ImVec2 at = ImGui::GetCursorScreenPos();
        const ImVec2 end{at.x + width, at.y + kStyleTileHeight};
        if (ImGui::InvisibleButton(std::string(entry.label).c_str(), {width, kStyleTileHeight})) {
            choice.line.style = entry.style;
            choice.apply_line_to_sides();
        }
        if (ImGui::IsItemHovered()) ImGui::SetTooltip("%s", std::string(entry.label).c_str());
        ImDrawList& painter = *ImGui::GetWindowDrawList();
        const bool current = choice.line.style == entry.style;
        painter.AddRectFilled(at, end, current ? kCurrentFill : IM_COL32_WHITE, 2);
        painter.AddRect(at, end, ImGui::GetColorU32(ImGuiCol_Border), 2);
        paint_border_style_preview(painter, {at.x + 6, at.y}, {end.x - 6, end.y}, static_cast<std::uint8_t>(entry.style),
                                   1.5F, kPreviewInk);
        ImGui::PopID();
    }
}

void border_width_list(BordersChoice& choice) {
    for (const BorderWidthChoice& entry : kBorderWidthChoices) {
        ImGui::PushID(static_cast<int>(entry.eighths));
        if (ImGui::Selectable(std::string(entry.label).c_str(), choice.line.size == entry.eighths, 0, {70, 0})) {
            choice.line.size = entry.eighths;
            choice.apply_line_to_sides();
        }
        ImGui::SameLine();
        ImGui::Dummy(kWidthSampleSize);
        const float stroke = std::max(static_cast<float>(entry.eighths) / 8, 0.5F);
        paint_border_style_preview(*ImGui::GetWindowDrawList(), ImGui::GetItemRectMin(), ImGui::GetItemRectMax(), 0,
                                   stroke, kPreviewInk);
        ImGui::PopID();
    }
}

}  // namespace

void borders_and_shading_pane(PaneContext& context) {
    Editor& editor = context.editor;
    ParagraphBordersValues& values = context.objects.paragraph_borders;
    load(values, editor);
    BordersChoice& choice = values.choice;

    ui::section_heading("Setting");
    borders_setting_row(choice);
    ui::section_heading("Style");
    border_style_grid(choice);
    ui::section_heading("Colour");
    if (ui::colour_palette("border-colour", choice.line.colour, "Automatic")) choice.apply_line_to_sides();
    ui::section_heading("Width");
    ImGui::SetNextItemWidth(kWidthComboWidth);
    if (ImGui::BeginCombo("##border-width", std::string(border_width_label(choice.line.size)).c_str())) {
        border_width_list(choice);
        ImGui::EndCombo();
    }
    ui::section_heading("Preview");
    ui::hint_label("Click a side, or a button, to put a border there or take it away.");
    borders_preview(values);
    ui::section_heading("Shading");
    if (ui::colour_palette("para-shading", values.shading, "No colour")) values.shading_changed = true;

    ImGui::Dummy({0, kSpaceBeforeApply});
    ImGui::BeginDisabled(!choice.any_changed() && !values.shading_changed);
    const bool apply = ImGui::Button("Apply");
    ImGui::EndDisabled();
    if (!apply) return;
    editor.border_line = choice.line;
    apply_borders_and_shading(editor, choice, values.shading_changed ? std::optional(values.shading) : std::nullopt);
    values.loaded_for.reset();
}

}  // namespace voru
