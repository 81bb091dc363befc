// The Font pane: font, size, colour, effects and character spacing of the selection,
// read from the document every frame and written at once.

#include "docx/xml/lexer.hpp"
#include "docx/xml/numbers.hpp"
#include "ui/widgets/labels.hpp"
#include "voru/panes/format/format_panes.hpp"
#include "voru/panes/pane_rows.hpp"

#include <array>
#include <imgui.h>
#include <imgui_stdlib.h>
#include <string>

namespace voru {

namespace {

struct ToggleRow {
    const char* label;
    docx::RunToggle toggle;
};

constexpr std::array<ToggleRow, 6> kToggleRows = {{
    {"Bold", docx::RunToggle::Bold},
    {"Italic", docx::RunToggle::Italic},
    {"Underline", docx::RunToggle::Underline},
    {"Strikethrough", docx::RunToggle::Strike},
    {"Superscript", docx::RunToggle::Superscript},
    {"Subscript", docx::RunToggle::Subscript},
}};

// Effects written as one empty w:rPr child, present or not.
struct ElementRow {
    const char* label;
    const char* element;
};

constexpr std::array<ElementRow, 4> kElementRows = {{
    {"Double strikethrough", "w:dstrike"},
    {"Small caps", "w:smallCaps"},
    {"All caps", "w:caps"},
    {"Hidden", "w:vanish"},
}};

constexpr NumberField kSizeField{.minimum = 1, .maximum = 1638, .step = 0.5F, .format = "%.1f pt"};
constexpr NumberField kCharacterSpacingField{.minimum = -20, .maximum = 100, .step = 0.1F, .format = "%.1f pt"};

void font_grid(const docx::RunProps& state, Editor& editor) {
    row_label("Font");
    std::string font = state.font.value_or("");
    ImGui::InputText("##font", &font);
    if (ImGui::IsItemDeactivatedAfterEdit() && !font.empty())
        editor.apply_run_format({docx::RunFormatChange::Font{font}});
    float size = state.size;
    number_row("Size", size, kSizeField);
    if (size != state.size) editor.apply_run_format({docx::RunFormatChange::Size{size}});
    std::optional<std::string> colour = state.colour;
    if (colour == "auto") colour.reset();
    if (small_colour_menu("font-colour", colour)) editor.apply_run_format({docx::RunFormatChange::Colour{colour}});
}

// The character spacing of a w:rPr text in points: its w:spacing in twips ÷ 20.
float character_spacing(std::string_view rpr) {
    const auto value = docx::child_val(rpr, "w:spacing");
    const auto twips = value ? docx::read_int64(*value) : std::nullopt;
    return twips ? static_cast<float>(*twips) / 20.0F : 0.0F;
}

}  // namespace

void font_pane(PaneContext& context) {
    Editor& editor = context.editor;
    const std::optional<docx::RunProps> state = editor.selection_format_state();
    if (!state) {
        ui::hint_label("Put the caret in some text.");
        return;
    }
    const std::string rpr = editor.selection_run_properties();
    font_grid(*state, editor);

    ui::section_heading("Effects");
    for (const ToggleRow& row : kToggleRows) {
        bool on = editor.run_flag_active(row.toggle);
        if (ImGui::Checkbox(row.label, &on))
            editor.apply_run_format({docx::RunFormatChange::Toggle{row.toggle, on}});
    }
    for (const ElementRow& row : kElementRows) {
        bool on = docx::child_on_off(rpr, row.element).value_or(false);
        if (!ImGui::Checkbox(row.label, &on)) continue;
        std::optional<std::string> element;
        if (on) element = "<" + std::string(row.element) + "/>";
        editor.apply_run_format({docx::RunFormatChange::Property{row.element, element}});
    }

    ui::section_heading("Character spacing");
    const float loaded = character_spacing(rpr);
    float spacing = loaded;
    number_row("Spacing", spacing, kCharacterSpacingField);
    ui::hint_label("Above 0 expands the letters, below condenses them.");
    if (spacing == loaded) return;
    const std::int32_t twips = docx::round_to_int32(static_cast<double>(spacing) * 20.0);
    std::optional<std::string> element;
    if (twips != 0) element = "<w:spacing w:val=\"" + std::to_string(twips) + "\"/>";
    editor.apply_run_format({docx::RunFormatChange::Property{"w:spacing", element}});
}

}  // namespace voru
