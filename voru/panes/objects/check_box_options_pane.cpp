// The Check box options pane: ticks or unticks the check box beside the caret, and
// gives it the symbols chosen here.

#include "docx/xml/utf8.hpp"
#include "ui/widgets/buttons.hpp"
#include "voru/panes/objects/form_object_panes.hpp"

#include <imgui.h>
#include <span>

namespace voru {

namespace {

constexpr char32_t kTickedChoices[] = {U'\u2612', U'\u2611', U'\u2713', U'\u2714'};
constexpr char32_t kUntickedChoices[] = {U'\u2610', U'\u25A1'};

// The label and one selectable symbol per choice, left to right.
void symbol_row(const char* label, std::span<const char32_t> choices, char32_t& chosen) {
    ImGui::PushID(label);
    ImGui::AlignTextToFramePadding();
    ImGui::TextUnformatted(label);
    for (const char32_t choice : choices) {
        ImGui::SameLine();
        std::string glyph;
        docx::append_utf8(glyph, choice);
        const float side = ImGui::GetFrameHeight();
        if (ImGui::Selectable(glyph.c_str(), chosen == choice, 0, {side, side})) chosen = choice;
    }
    ImGui::PopID();
}

void ticked_symbol_row(char32_t& ticked) { symbol_row("Ticked", kTickedChoices, ticked); }
void unticked_symbol_row(char32_t& unticked) { symbol_row("Unticked", kUntickedChoices, unticked); }

}  // namespace

void check_box_options_pane(PaneContext& context, FormObjectValues& state) {
    std::optional<docx::CheckBoxSymbols>& symbols = state.check_box_symbols;
    const bool toggle = ui::primary_button("Tick or untick").clicked;
    if (!symbols) symbols.emplace();
    ticked_symbol_row(symbols->checked);
    unticked_symbol_row(symbols->unchecked);
    const bool restyle = ui::secondary_button("Use these symbols").clicked;
    if (toggle) toggle_check_box(context.editor);
    if (restyle) set_check_box_symbols(context.editor, *symbols);
}

}  // namespace voru
