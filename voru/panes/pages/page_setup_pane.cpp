// The Page setup pane: margins and paper size of the caret's section, written by
// "Apply"; the values follow the section whenever it changes.

#include "docx/sections/page_setup.hpp"
#include "ui/widgets/buttons.hpp"
#include "ui/widgets/labels.hpp"
#include "voru/editor/core/caret_jump.hpp"
#include "voru/editor/pages/section_commands.hpp"
#include "voru/editor/pages/section_layout_commands.hpp"
#include "voru/panes/pages/page_panes.hpp"
#include "voru/panes/pane_rows.hpp"
#include "voru/panes/pane_units.hpp"

#include <string>
#include <imgui.h>

namespace voru {

namespace {

const ImVec2 kGridSpacing{12, 6};

}  // namespace

// The parsed setup is in points, so 72 becomes 2.54 cm. An empty w:sectPr gives Letter paper,
// 21.59 by 27.94 cm, with 2.54 cm margins.
PageSetupFields PageSetupFields::of(std::string_view sect_pr) {
    const docx::PageSetup setup = docx::PageSetup::from_sect_pr(sect_pr);
    return {points_to_centimetres(setup.margin_top),   points_to_centimetres(setup.margin_bottom),
            points_to_centimetres(setup.margin_left),  points_to_centimetres(setup.margin_right),
            points_to_centimetres(setup.width),        points_to_centimetres(setup.height)};
}

// Orientation is not a field of its own but follows from the sides: 29.7 by 21 cm becomes 16838 by
// 11906 twips, landscape. The comparison is strict, so square paper counts as portrait.
SectionPageSetup section_page_setup(const PageSetupFields& fields) {
    return {.top = centimetres_to_unsigned_twips(fields.top),
            .bottom = centimetres_to_unsigned_twips(fields.bottom),
            .left = centimetres_to_unsigned_twips(fields.left),
            .right = centimetres_to_unsigned_twips(fields.right),
            .width = centimetres_to_unsigned_twips(fields.width),
            .height = centimetres_to_unsigned_twips(fields.height),
            .landscape = fields.height < fields.width};
}

void page_setup_pane(PaneContext& context, PagePanesState& state) {
    Editor& editor = context.editor;
    PageSetupValues& values = state.page_setup;
    const std::size_t sections = docx::section_entries(editor.document().body).size();
    const std::size_t section = docx::section_index_for_block(editor.document().body, caret_top_block(editor));
    // The properties text is part of the key, so a change to the section made elsewhere also
    // reloads the fields, dropping edits not yet applied.
    PageSetupSource source{editor.document_id(), section, section_properties_at_caret(editor)};
    // Worked out every frame, as the Apply button compares against it, and before source is moved
    // from below.
    const PageSetupFields loaded = PageSetupFields::of(source.sect_pr);
    // An empty loaded_for differs from every source, so the first frame and the one after Apply
    // both load.
    if (values.loaded_for != source) {
        values.loaded_for = std::move(source);
        values.fields = loaded;
    }
    PageSetupFields& fields = values.fields;

    if (sections >= 2) ui::grey_label("Section " + std::to_string(section + 1) + " of " + std::to_string(sections));
    ui::section_heading("Margins");
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, kGridSpacing);
    number_row("Top", fields.top);
    number_row("Bottom", fields.bottom);
    number_row("Left", fields.left);
    number_row("Right", fields.right);
    ImGui::PopStyleVar();
    ImGui::Dummy({0, 8});
    ui::section_heading("Paper");
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, kGridSpacing);
    number_row("Width", fields.width);
    number_row("Height", fields.height);
    ImGui::PopStyleVar();
    ui::grey_label(fields.width > fields.height ? "Landscape" : "Portrait");
    ImGui::Dummy({0, 10});

    // Untouched fields equal loaded exactly, since both come from the same conversion of the same
    // text.
    ImGui::BeginDisabled(fields == loaded);
    const bool apply = ui::primary_button("Apply").clicked;
    ImGui::EndDisabled();
    if (!apply) return;
    set_caret_section_page_setup(editor, section_page_setup(fields));
    // Forces a reload even if the properties text comes out unchanged: with a stored top margin of
    // 0, an entered -1 is written as 0 and would otherwise stay on show.
    values.loaded_for.reset();
}

}  // namespace voru
