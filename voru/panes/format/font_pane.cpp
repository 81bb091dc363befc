// The Font pane: font, size, colour, effects and character spacing of the selection,
// read from the document every frame and written at once.

#include "docx/xml/lexer.hpp"
#include "docx/xml/numbers.hpp"
#include "ui/widgets/colour_palette.hpp"
#include "ui/widgets/labels.hpp"
#include "voru/editor/format/characters/character_format.hpp"
#include "voru/panes/format/format_panes.hpp"
#include "voru/panes/pane_rows.hpp"

#include <array>
#include <imgui.h>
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
// Two decimals: a quarter point is five twips.
constexpr NumberField kCharacterSpacingField{.minimum = -20, .maximum = 100, .step = 0.1F, .format = "%.2f pt"};

constexpr std::array<const char*, 12> kFontNames{"Arial",         "Calibri",        "Cambria", "Courier New",
                                                 "Garamond",      "Georgia",        "Helvetica", "Times New Roman",
                                                 "Verdana",       "Book Antiqua",   "Century Gothic", "Tahoma"};

void font_choice(const std::optional<std::string>& current, Editor& editor) {
    row_label("Font");
    const std::string shown = current.value_or("Calibri");
    if (!ImGui::BeginCombo("##font", shown.c_str())) return;
    for (const char* name : kFontNames)
        if (ImGui::Selectable(name, current == name)) editor.apply_run_format({docx::RunFormatChange::Font{name}});
    ImGui::EndCombo();
}

// The run colour as the palette shows it: six digits, black for none and for a value
// that does not read as a colour (such as "auto"); a "+" may follow the "#"s.
std::string shown_colour(const std::optional<std::string>& colour) {
    std::string_view text = colour ? std::string_view(*colour) : "000000";
    while (text.starts_with('#')) text.remove_prefix(1);
    if (text.starts_with('+')) text.remove_prefix(1);
    return ui::palette_hex(ui::parse_palette_colour(text).value_or(platform::Rgba{0, 0, 0, 255}));
}

void font_grid(const docx::RunProps& state, Editor& editor) {
    font_choice(state.font, editor);
    float size = state.size;
    number_row("Size", size, kSizeField);
    if (size != state.size) editor.apply_run_format({docx::RunFormatChange::Size{size}});
    row_label("Colour");
    std::optional<std::string> colour = shown_colour(state.colour);
    if (ui::colour_palette("font-colour", colour, "Automatic"))
        editor.apply_run_format({docx::RunFormatChange::Colour{colour}});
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
        if (ImGui::Checkbox(row.label, &on)) set_run_element(editor, row.element, on);
    }

    ui::section_heading("Character spacing");
    const float loaded = character_spacing(rpr);
    float spacing = loaded;
    number_row("Spacing", spacing, kCharacterSpacingField);
    ui::hint_label("Above 0 expands the letters, below condenses them.");
    if (spacing != loaded) set_character_spacing(editor, spacing);
}

}  // namespace voru
