// The Table properties pane: row height, column width, cell margins, text direction
// and cell borders of the caret's table, from the last values entered here.

#include "docx/xml/lexer.hpp"
#include "ui/widgets/buttons.hpp"
#include "ui/widgets/labels.hpp"
#include "ui/widgets/number_field.hpp"
#include "voru/panes/pane_units.hpp"
#include "voru/panes/tables/table_panes.hpp"
#include "voru/ribbon/pane_menus/line_weight_menus.hpp"
#include "voru/editor/tables/table_editing.hpp"

#include <algorithm>
#include <array>
#include <imgui.h>
#include <utility>

namespace voru {

namespace {

// Draws five sections of controls for the table at the caret, each passing its values to an editor
// function when one of its buttons is clicked. The fields edit TablePropertiesValues directly, and
// changing them leaves the document alone until such a click. Lengths are kept in centimetres;
// height and width become twips here, while the margins are handed on in centimetres. The border
// section works as a pen: weight and colour are picked first, then a side button draws with them.
constexpr float kSectionSpace = 6;
constexpr float kFieldWidth = 110;
constexpr float kButtonTextSize = 13;
constexpr std::string_view kChooseAColour = "Choose a colour as six hexadecimal digits, such as 1F4E79.";
// Digits without "#", the form in which border_colour keeps them; the sign is added only for
// display.
constexpr std::array<std::string_view, 7> kPenColours{"auto", "000000", "7F7F7F", "1F4E79", "4472C4", "C00000", "00B050"};

void section_space() { ImGui::Dummy({0, kSectionSpace}); }

// A label on the line of the field after it.
void field_label(const char* text) {
    ImGui::AlignTextToFramePadding();
    ImGui::TextUnformatted(text);
    ImGui::SameLine();
}

// The "##" ids used with this field show no text in ImGui, so the caller draws the label itself.
// The bounds and drag speed are in centimetres.
bool centimetres_field(const char* id, float& value, float lowest, float highest, float speed) {
    ImGui::SetNextItemWidth(kFieldWidth);
    return ui::number_field(id, value, {lowest, highest, speed, "%.2f cm"});
}

void row_section(Editor& editor, TablePropertiesValues& values) {
    ui::section_heading("Row");
    field_label("Height");
    centimetres_field("##row-height", values.row_height_cm, 0, 30, 0.05F);
    ImGui::SameLine();
    ImGui::Checkbox("Exactly", &values.row_height_exact);
    // The field and the checkbox only change the kept values; both reach the table together, with
    // this click.
    if (ui::secondary_button("Set height").clicked)
        set_row_height(editor, centimetres_to_unsigned_twips(values.row_height_cm), values.row_height_exact);
    ImGui::SameLine();
    // Height 0 without "exactly" takes the row's height off. The kept height stays as it was, so
    // Set height can put it back.
    if (ui::secondary_button("Automatic").clicked) set_row_height(editor, 0, false);
}

void column_section(Editor& editor, TablePropertiesValues& values) {
    ui::section_heading("Column");
    field_label("Width");
    // The lower bound is 0.3 cm, where height and margins may go down to 0.
    centimetres_field("##column-width", values.column_width_cm, 0.3F, 50, 0.05F);
    ImGui::SameLine();
    if (ui::secondary_button("Set width").clicked)
        set_column_width(editor, centimetres_to_unsigned_twips(values.column_width_cm));
}

void margins_section(Editor& editor, TablePropertiesValues& values) {
    ui::section_heading("Cell margins");
    // The order must match cell_margins_cm (top, left, bottom, right), since the loop pairs label
    // and value by index. Moving an entry in one alone would write a margin to the wrong side.
    constexpr std::array<std::pair<const char*, const char*>, 4> kMargins{
        {{"Top", "##margin-top"}, {"Left", "##margin-left"}, {"Bottom", "##margin-bottom"}, {"Right", "##margin-right"}}};
    // EndTable may be called only when BeginTable returned true, hence its place inside the block.
    if (ImGui::BeginTable("##margins", 2, ImGuiTableFlags_SizingFixedFit)) {
        for (std::size_t i = 0; i < kMargins.size(); ++i) {
            ImGui::TableNextRow();
            ImGui::TableNextColumn();
            ImGui::AlignTextToFramePadding();
            ImGui::TextUnformatted(kMargins[i].first);
            ImGui::TableNextColumn();
            centimetres_field(kMargins[i].second, values.cell_margins_cm[i], 0, 5, 0.01F);
        }
        ImGui::EndTable();
    }
    // All four margins are written at once, including those not edited since the last click.
    if (ui::secondary_button("Set cell margins").clicked) set_table_cell_margins(editor, values.cell_margins_cm);
}

void direction_section(Editor& editor) {
    ui::section_heading("Text direction");
    // The second strings are WordprocessingML text direction values: lrTb is ordinary horizontal
    // text, tbRl runs down and btLr runs up. Nothing is kept for this section; a click applies its
    // direction at once.
    constexpr std::array<std::pair<const char*, std::string_view>, 3> kDirections{
        {{"Across", "lrTb"}, {"Down", "tbRl"}, {"Up", "btLr"}}};
    for (std::size_t i = 0; i < kDirections.size(); ++i) {
        if (i > 0) ImGui::SameLine();
        if (ui::secondary_button(kDirections[i].first).clicked) set_cell_text_direction(editor, kDirections[i].second);
    }
}

// Uses the fraction label where the weight has one and falls back to decimals when that label is
// empty. The weight is in eighths of a point, so 12 means 1.5 points.
std::string weight_text(std::uint32_t weight) {
    const std::string_view fraction = fraction_weight_label(weight);
    return fraction.empty() ? decimal_weight_label(weight) : std::string(fraction);
}

// The side's line from the pen, or the sentence when the colour is not one.
void apply_border_side(Editor& editor, const TablePropertiesValues& values, TableBorderSide side) {
    const std::string_view typed = values.border_colour;
    // "auto" is matched whatever its case, by lowering ASCII letters, so "AUTO" counts too. It
    // needs its own test because it is not a hexadecimal colour.
    const bool automatic = typed.size() == 4 && std::ranges::equal(typed, std::string_view("auto"), [](char a, char b) {
                               return (a >= 'A' && a <= 'Z' ? a - 'A' + 'a' : a) == b;
                           });
    std::optional<std::string> colour = automatic ? std::optional<std::string>("auto") : docx::parse_hex_colour(typed);
    if (!colour) {
        editor.set_status(std::string(kChooseAColour));
        return;
    }
    // The weight is held between 2 and 96 eighths, a quarter point to 12 points: 200 is written as
    // 96 and 1 as 2. The kept value itself is not altered.
    set_cell_border_side(editor, side, CellBorderLine{*std::move(colour), std::clamp<std::uint32_t>(values.border_weight, 2, 96)});
}

// The six side buttons, going on to a new line when the next one would not fit.
void side_buttons(Editor& editor, const TablePropertiesValues& values) {
    constexpr std::array<std::pair<const char*, TableBorderSide>, 6> kSides{{
        {"Top", TableBorderSide::Top},
        {"Bottom", TableBorderSide::Bottom},
        {"Left", TableBorderSide::Left},
        {"Right", TableBorderSide::Right},
        {"Inside horizontal", TableBorderSide::InsideH},
        {"Inside vertical", TableBorderSide::InsideV},
    }};
    // The right edge is taken before any button moves the cursor, in screen coordinates like the
    // response.max.x it is compared with.
    const float right = ImGui::GetCursorScreenPos().x + ImGui::GetContentRegionAvail().x;
    const float spacing = ImGui::GetStyle().ItemSpacing.x;
    float last_right = 0;
    for (std::size_t i = 0; i < kSides.size(); ++i) {
        // The width has to be known before the button is drawn, so it is worked out from the
        // label's size plus padding on both sides. The text size here must agree with the one the
        // button uses, or the wrapping goes wrong.
        const float width = ui::label_size(kSides[i].first, {.size = kButtonTextSize}).x + 2 * ImGui::GetStyle().FramePadding.x;
        // With the edge at 300, the last button ending at 200 and a spacing of 8, a button 92 wide
        // stays on the line and one of 93 starts a new one. The first button has no neighbour to
        // join.
        if (i > 0 && last_right + spacing + width <= right) ImGui::SameLine();
        const ui::Response response = ui::secondary_button(kSides[i].first);
        last_right = response.max.x;
        if (response.clicked) apply_border_side(editor, values, kSides[i].second);
    }
}

void borders_section(Editor& editor, TablePropertiesValues& values) {
    ui::section_heading("Borders");
    field_label("Pen weight");
    ImGui::SetNextItemWidth(kFieldWidth);
    if (ImGui::BeginCombo("##pen-weight", weight_text(values.border_weight).c_str())) {
        border_weight_menu(values.border_weight);
        ImGui::EndCombo();
    }
    field_label("Pen colour");
    ImGui::SetNextItemWidth(kFieldWidth);
    const std::string shown = values.border_colour == "auto" ? "Automatic" : "#" + values.border_colour;
    if (ImGui::BeginCombo("##pen-colour", shown.c_str())) {
        // The result is not needed: the choice is written straight into the kept colour, and the
        // table changes only when a side button is clicked.
        border_colour_choices(values.border_colour);
        ImGui::EndCombo();
    }
    side_buttons(editor, values);
}

}  // namespace

bool border_colour_choices(std::string& colour) {
    bool changed = false;
    for (const std::string_view value : kPenColours) {
        const std::string shown = value == "auto" ? "Automatic" : "#" + std::string(value);
        // Selectable stands first in the condition so that the current colour's item is drawn as
        // well; the second test then keeps a click on it from counting as a change.
        if (ImGui::Selectable(shown.c_str(), colour == value) && colour != value) {
            colour = value;
            changed = true;
        }
    }
    return changed;
}

void table_properties_pane(PaneContext& context, TablePanesState& state) {
    Editor& editor = context.editor;
    // Serves only as a guard; the target is not passed on, and the sections hand their edits the
    // editor alone.
    if (!table_target(editor)) {
        ui::grey_label("Put the caret in a table.");
        return;
    }
    TablePropertiesValues& values = state.properties;
    row_section(editor, values);
    section_space();
    column_section(editor, values);
    section_space();
    margins_section(editor, values);
    section_space();
    direction_section(editor);
    section_space();
    borders_section(editor, values);
}

}  // namespace voru
