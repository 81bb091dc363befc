/*
 * Works out what one control shows from the facts read for the frame, the choices the ribbon
 * remembers and the record of the command the control is bound to. The filled label and the
 * remembered border option come first, so a disabled control still has them; the checked mark, the
 * box text and the colour bar are set only once the control proves enabled.
 */
#include "voru/ribbon/controls/control_state.hpp"

#include "voru/commands/command_bindings.hpp"
#include "voru/commands/command_registry.hpp"
#include "voru/layout/text/text_formats.hpp"
#include "voru/ribbon/model/colour_swatches.hpp"
#include "voru/ribbon/controls/filled_label.hpp"
#include "voru/ribbon/controls/ribbon_control.hpp"
#include "voru/ribbon/controls/zoom_percent.hpp"

#include <charconv>
#include <cmath>

namespace voru {

namespace {

// A font, size or table style that is not known at the selection falls back to "Font", 11 or
// "Table style".
std::optional<std::string> value_of(CommandId command, const EditorFacts& facts) {
    if (command == "format.font") return facts.font.value_or("Font");
    if (command == "format.size") return format_size_value(facts.size.value_or(11));
    if (command == "para.style") return facts.style_name;
    if (command == "table.style") return facts.table_style.value_or("Table style");
    return std::nullopt;
}

std::optional<platform::Rgba> colour_of(const RibbonControl& control, const RibbonState& ribbon) {
    if (control.command == "format.highlight") return swatch_colour(control.colours, ribbon.last_highlight);
    if (control.command == "format.color") return hex_to_colour(ribbon.last_font_colour);
    return std::nullopt;
}

// The tests run in order of rank. A control that is not implemented is off whatever the selection;
// then a record with its own test decides alone. Only without one does the command's prefix count:
// picture commands need a selected picture, and others a touched paragraph, except file and table
// commands.
bool enabled(const RibbonControl& control, const CommandRecord* record, const Editor& editor, const EditorFacts& facts,
             std::string_view argument) {
    if (!control_is_enabled(control)) return false;
    if (record && record->enabled) return record->enabled(editor, facts, argument);
    if (control.command.starts_with("picture.")) return facts.picture_selected;
    if (facts.touches_paragraph) return true;
    return control.command.starts_with("file.") || control.command.starts_with("table.");
}

}  // namespace

ControlState control_state(const RibbonControl& control, const RibbonState& ribbon, const Editor& editor,
                           const EditorFacts& facts) {
    ControlState state;
    if (has_placeholder(control.label))
        state.label = filled_label(control.label, placeholder_value(control.command, editor, ribbon.label_counts));
    if (control.command == "para.borders" || control.command == "table.borders") {
        if (const auto found = ribbon.border_choices.find(control.command);
            found != ribbon.border_choices.end())
            state.border_option = found->second;
    }
    const std::optional<BoundCommand> bound = control_binding(control.command, control.label);
    const CommandRecord* record = bound ? find_command(bound->id) : nullptr;
    const std::string_view argument = bound ? bound->argument : std::string_view();
    state.enabled = enabled(control, record, editor, facts, argument);
    // A disabled value box leaves here without a value, so ribbon_control draws its label instead.
    if (!state.enabled) return state;
    if (record && record->checked) state.checked = record->checked(editor, facts, argument);
    state.value = value_of(control.command, facts);
    // The zoom's menu button reads as the zoom it shows.
    if (control.command == "view.zoom") state.label = zoom_percent_text(facts.view.zoom);
    state.colour = colour_of(control, ribbon);
    return state;
}

std::string format_size_value(float points) {
    // The finite test and the limit keep the cast to long in range: 12.0 gives "12", while 10.5
    // goes on to to_chars.
    if (std::isfinite(points) && points == std::round(points) && std::abs(points) < 1e6F)
        return std::to_string(static_cast<long>(points));
    char text[32];
    const auto [end, error] = std::to_chars(text, text + sizeof text, points);
    // to_chars writes no closing null, so the string is built from its end pointer.
    return error == std::errc() ? std::string(text, end) : std::string("11");
}

}  // namespace voru
