#pragma once
// Rows the settings panes share: a labelled number field and a small colour menu.

#include <optional>
#include <span>
#include <string>

namespace voru {

// A row's label, with the cursor left after it where the row's field goes, as wide as
// the rest of the row.
void row_label(const char* label);

// How a number row edits its value.
struct NumberField {
    float minimum = -50;
    float maximum = 100;
    float step = 0.05F;
    const char* format = "%.2f cm";
};

// The label and, beside it, a number field over `value` (ui::number_field): dragged, or
// typed into after one click. True in the frames the value changed.
bool number_row(const char* label, float& value, const NumberField& field = {});

// The label and a combo box over `choice`, an index into `names`. True when it changed.
bool choice_row(const char* label, int& choice, std::span<const char* const> names);

// One button a label, side by side, the one at `choice` marked; a click chooses it.
void choice_buttons(std::span<const char* const> labels, int& choice);

// The width ImGui::SmallButton gives a button labelled `text`.
float small_button_width(const char* text);

// The label and a combo box of "Automatic" and six colours over `colour` (six hex
// digits, none for automatic) under widget id `id`. True in the frame it changed.
bool small_colour_menu(const char* id, std::optional<std::string>& colour);

}  // namespace voru
