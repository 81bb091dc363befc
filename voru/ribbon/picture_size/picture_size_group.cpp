/*
 * Shows the selected picture's size in centimetres, lets the user edit it and writes it back as
 * EMU. The size being edited lives in RibbonState::picture_size between frames, so the document
 * stays as it is until Apply size is clicked. The conversions and the ratio rule are separate
 * functions without drawing calls.
 */
#include "voru/ribbon/picture_size/picture_size_group.hpp"

#include "docx/drawings/drawing_edits.hpp"
#include "ui/widgets/buttons.hpp"
#include "ui/widgets/labels.hpp"
#include "ui/widgets/number_field.hpp"
#include "voru/editor/objects/picture_commands.hpp"

#include <algorithm>
#include <cmath>
#include <imgui.h>
#include <limits>

namespace voru {

namespace {

constexpr double kEmuPerCentimetre = 360000;
constexpr float kMinimumWidth = 240;
constexpr float kSmallestSide = 0.1F;
constexpr float kLargestSide = 60;

// A centimetre field: 0.1 to 60, 0.05 per pixel dragged, two decimals; true when changed.
bool centimetre_field(const char* id, float& value) {
    // A width of -1 stretches the field to the right edge of its table column.
    ImGui::SetNextItemWidth(-1);
    return ui::number_field(id, value, {kSmallestSide, kLargestSide, 0.05F, "%.2f"});
}

}  // namespace

PictureSizeCm picture_size_cm(const docx::DrawingProps& drawing) {
    return {static_cast<float>(static_cast<double>(drawing.cx) / kEmuPerCentimetre),
            static_cast<float>(static_cast<double>(drawing.cy) / kEmuPerCentimetre)};
}

std::optional<float> picture_aspect_ratio(const docx::DrawingProps& drawing) {
    // Also keeps the division below from dividing by zero. A drawing of 1440000 by 1080000 EMU
    // gives 4/3.
    if (drawing.cx <= 0 || drawing.cy <= 0) return std::nullopt;
    return static_cast<float>(drawing.cx) / static_cast<float>(drawing.cy);
}

PictureSizeCm follow_aspect_ratio(PictureSizeCm size, ChangedSide changed, std::optional<float> ratio) {
    // Written as !(ratio > 0) so that NaN is refused too; the size then comes back unchanged. With
    // a ratio of 4/3, a width of 8 gives a height of 6.
    if (!ratio || !(*ratio > 0) || !std::isfinite(*ratio)) return size;
    if (changed == ChangedSide::Width)
        size.height = size.width / *ratio;
    else
        size.width = size.height * *ratio;
    return size;
}

std::int64_t centimetres_to_emu(float centimetres) {
    const double emu = std::round(static_cast<double>(centimetres) * kEmuPerCentimetre);
    constexpr auto kLowest = std::numeric_limits<std::int64_t>::min();
    constexpr auto kHighest = std::numeric_limits<std::int64_t>::max();
    // Must come before the range checks: NaN fails both comparisons and would reach the cast,
    // which is undefined for it.
    if (std::isnan(emu)) return 0;
    if (emu <= static_cast<double>(kLowest)) return kLowest;
    // As a double the highest value rounds up to 2^63, which an int64 cannot hold, so equality has
    // to saturate as well.
    if (emu >= static_cast<double>(kHighest)) return kHighest;
    return static_cast<std::int64_t>(emu);
}

void apply_picture_size(Editor& editor, PictureSizeCm size) {
    const std::int64_t cx = centimetres_to_emu(size.width);
    const std::int64_t cy = centimetres_to_emu(size.height);
    rewrite_picture(editor, [&](std::string_view xml) { return docx::drawing_set_size(xml, cx, cy); });
}

std::optional<std::pair<float, float>> picture_size_on_open(const Editor& editor) {
    const auto picture = selected_picture(editor);
    if (!picture) return std::nullopt;
    const PictureSizeCm size = picture_size_cm(picture->second);
    return std::pair{size.width, size.height};
}

void picture_size_group(RibbonState& ribbon, Editor& editor, bool& acted) {
    // An invisible item that gives the popup its minimum width, placed before the picture check so
    // that it applies without a picture too.
    ImGui::Dummy({kMinimumWidth, 0});
    const auto picture = selected_picture(editor);
    if (!picture) return;
    // Taken from the drawing in the document, not from the edited fields, so repeated edits add no
    // drift and an unlocked edit does not change the proportion.
    const std::optional<float> ratio = picture_aspect_ratio(picture->second);
    // A size already being edited wins over the document's; otherwise each frame would reset what
    // the user entered.
    PictureSizeCm size = ribbon.picture_size ? PictureSizeCm{ribbon.picture_size->first, ribbon.picture_size->second}
                                             : picture_size_cm(picture->second);
    ui::label("Width and height", {.size = 13, .colour = ImGui::GetColorU32(ImGuiCol_Text), .strong = true});
    ImGui::Dummy({0, 4});
    ImGui::PushStyleVar(ImGuiStyleVar_CellPadding, {4, 3});
    if (ImGui::BeginTable("##picture-size", 2)) {
        ImGui::TableSetupColumn("label", ImGuiTableColumnFlags_WidthFixed);
        ImGui::TableSetupColumn("field", ImGuiTableColumnFlags_WidthStretch);
        ImGui::TableNextColumn();
        ImGui::TextUnformatted("Width (cm)");
        ImGui::TableNextColumn();
        const bool lock = ribbon.lock_aspect_ratio;
        // The height is adjusted before its field is drawn and so shows in this frame; a height
        // edit reaches the width field in the next one.
        if (centimetre_field("##width", size.width) && lock)
            size = follow_aspect_ratio(size, ChangedSide::Width, ratio);
        ImGui::TableNextColumn();
        ImGui::TextUnformatted("Height (cm)");
        ImGui::TableNextColumn();
        if (centimetre_field("##height", size.height) && lock)
            size = follow_aspect_ratio(size, ChangedSide::Height, ratio);
        ImGui::EndTable();
    }
    // Outside the table's if, because the push above it happens whether or not BeginTable returns
    // true.
    ImGui::PopStyleVar();
    // Comes after the fields, so ticking it does not rescale the size; the lock takes effect with
    // the next field edit.
    ImGui::Checkbox("Lock aspect ratio", &ribbon.lock_aspect_ratio);
    // Stored before the early return below, so edits last until the next frame even when Apply
    // size is not clicked.
    ribbon.picture_size = std::pair{size.width, size.height};
    ImGui::Dummy({0, 6});
    if (!ui::primary_button("Apply size").clicked) return;
    apply_picture_size(editor, size);
    ImGui::CloseCurrentPopup();
    acted = true;
}

}  // namespace voru
