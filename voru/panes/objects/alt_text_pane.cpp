// The Alt text and crop pane: the alternative text of the selected drawing or of the
// caret's table, and the crop of a selected picture, applied together.

#include "voru/panes/objects/alt_text_pane.hpp"

#include "ui/widgets/buttons.hpp"
#include "ui/widgets/labels.hpp"
#include "ui/widgets/number_field.hpp"
#include "voru/panes/multiline_field.hpp"

#include <imgui.h>

namespace voru {

namespace {

constexpr int kAltTextRows = 3;
// In percent, like the values in the grid, and for each side by itself.
constexpr float kLargestCrop = 90;
// The grid's columns fit their content: a field without a width of its own would be a sliver.
constexpr float kCropFieldWidth = 100;

// The order left, top, right, bottom is shared with crop_fractions and the names in crop_grid. A
// fraction of 0.125 shows as 12.5.
std::array<float, 4> crop_percent(const docx::Crop& crop) {
    return {crop.left * 100, crop.top * 100, crop.right * 100, crop.bottom * 100};
}

docx::Crop crop_fractions(const std::array<float, 4>& percent) {
    return {percent[0] / 100, percent[1] / 100, percent[2] / 100, percent[3] / 100};
}

void crop_grid(std::array<float, 4>& crop) {
    ImGui::PushStyleVar(ImGuiStyleVar_CellPadding, {6, 3});
    if (!ImGui::BeginTable("##crop", 2, ImGuiTableFlags_SizingFixedFit)) {
        // The style was pushed before the table was tried, so this way out must pop it too.
        ImGui::PopStyleVar();
        return;
    }
    const char* const names[] = {"Left", "Top", "Right", "Bottom"};
    for (std::size_t i = 0; i < crop.size(); ++i) {
        ImGui::TableNextRow();
        ImGui::TableNextColumn();
        ImGui::TextUnformatted(names[i]);
        ImGui::TableNextColumn();
        ImGui::PushID(static_cast<int>(i));
        ImGui::SetNextItemWidth(kCropFieldWidth);
        ui::number_field("##crop-value", crop[i], {0, kLargestCrop, 0.5F, "%.1f %%"});
        ImGui::PopID();
    }
    ImGui::EndTable();
    ImGui::PopStyleVar();
}

}  // namespace

void alt_text_pane(PaneContext& context, AltTextValues& state) {
    Editor& editor = context.editor;
    AltTextValues& values = state;
    const std::optional<AltTextObject> object = alt_text_object(editor);
    if (!object) {
        ui::hint_label("Select a picture, or put the caret in a table.");
        return;
    }
    const AltTextSource source{editor.document_id(), object->target};
    // The fields are loaded only when the document or the target changes. Loading them in every
    // frame would overwrite what the user is typing.
    if (values.source != source) {
        values.source = source;
        values.alt_text = object->alt_text;
        values.crop = crop_percent(object->crop);
    }
    ui::section_heading("Alt text");
    ui::hint_label("What the picture or table shows, for someone who cannot see it.");
    multiline_field("##alt-text", "", values.alt_text, kAltTextRows);
    // A table, or a drawing without a picture, has no crop fields, and Apply then passes no crop
    // at all.
    const bool cropping = std::holds_alternative<DrawingTarget>(object->target) && object->has_picture;
    if (cropping) {
        ui::section_heading("Crop");
        crop_grid(values.crop);
    }
    // Compared with the object as read in this frame, so typing the old text back disables the
    // button again.
    const bool changed = values.alt_text != object->alt_text || crop_fractions(values.crop) != object->crop;
    ImGui::BeginDisabled(!changed);
    const bool apply = ui::primary_button("Apply").clicked;
    ImGui::EndDisabled();
    if (!apply) return;
    if (std::holds_alternative<DrawingTarget>(object->target))
        set_drawing_alt_text(editor, values.alt_text,
                             cropping ? std::optional(crop_fractions(values.crop)) : std::nullopt);
    else
        set_table_alt_text(editor, values.alt_text);
    // Forgetting the source makes the next frame load the fields from the object again, so they
    // show what the document holds after the change.
    values.source.reset();
}

}  // namespace voru
