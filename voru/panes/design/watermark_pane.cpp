// The Watermark pane: a text watermark for the headers of the caret's section, or
// none in any section.

#include "ui/widgets/buttons.hpp"
#include "voru/editor/core/caret_jump.hpp"
#include "voru/editor/objects/building_block_commands.hpp"
#include "voru/panes/design/design_panes.hpp"
#include "voru/panes/pane_rows.hpp"

#include <array>
#include <imgui.h>
#include <imgui_stdlib.h>

namespace voru {

namespace {

// Six hex digits without a leading #, the form in which the watermark keeps its colour.
constexpr const char* kAutomaticWatermarkColour = "C0C0C0";

void watermark_font_row(std::string& font) {
    row_label("Font");
    ImGui::InputText("##wm-font", &font);
}

// The colour row labels itself; "Automatic" stands for the usual light grey.
void watermark_colour_row(std::string& colour) {
    // The menu works on an optional and leaves it empty for "Automatic". A watermark needs a real
    // colour, so empty becomes C0C0C0 here.
    std::optional<std::string> chosen = colour;
    if (small_colour_menu("wm-colour", chosen)) colour = chosen.value_or(kAutomaticWatermarkColour);
}

void watermark_layout_row(bool& horizontal) {
    constexpr std::array<const char*, 2> kLayouts{"Diagonal", "Horizontal"};
    // The buttons work on an index into the labels, so the flag becomes 0 or 1 and is turned back
    // afterwards; the order of the labels matters.
    int layout = horizontal ? 1 : 0;
    choice_buttons(kLayouts, layout);
    horizontal = layout == 1;
}

void watermark_apply_row(const docx::WatermarkSpec& values, Editor& editor) {
    if (ui::primary_button("Apply").clicked) apply_watermark(editor, values);
    ImGui::SameLine();
    if (ui::secondary_button("Remove watermark").clicked) remove_watermarks(editor);
}

}  // namespace

void watermark_pane(PaneContext& context, DesignPanesState& state) {
    std::optional<docx::WatermarkSpec>& values = state.watermark;
    // Runs while the state is still empty, so moving the caret to another section later does not
    // replace the user's values. A section without a watermark gets CONFIDENTIAL as its proposal.
    if (!values)
        values = docx::section_watermark(context.editor.document(), caret_top_block(context.editor))
                     .value_or(docx::WatermarkSpec::for_text("CONFIDENTIAL"));
    ImGui::SetNextItemWidth(-1);
    ImGui::InputText("##wm-text", &values->text);
    watermark_font_row(values->font);
    watermark_colour_row(values->colour);
    ImGui::Checkbox("Semitransparent", &values->semi_transparent);
    watermark_layout_row(values->horizontal);
    // Drawn last so that Apply uses the values as edited in this frame; until it is clicked, the
    // edits stay in the pane's state.
    watermark_apply_row(*values, context.editor);
}

}  // namespace voru
