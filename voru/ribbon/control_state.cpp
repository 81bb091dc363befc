/*
 * Works out how a ribbon control should look for the editor's present state. read_editor_facts
 * gathers what depends on the caret and selection into one record, which control_state then
 * combines with the ribbon's remembered choices and the editor's view settings. Since the facts do
 * not depend on the control, one reading can serve many controls as long as the editor does not
 * change in between. Which controls show as on is decided by a table of small tests keyed by
 * command.
 */
#include "voru/ribbon/control_state.hpp"

#include "docx/xml/entities.hpp"
#include "voru/editor/objects/caret_table.hpp"
#include "voru/editor/objects/picture_commands.hpp"
#include "voru/layout/text/text_formats.hpp"
#include "voru/ribbon/colour_swatches.hpp"
#include "voru/ribbon/filled_label.hpp"
#include "voru/ribbon/ribbon_control.hpp"

#include <array>
#include <charconv>
#include <cmath>
#include <utility>

namespace voru {

namespace {

using Checked = bool (*)(const Editor&, const EditorFacts&, std::string_view label);

// The flag's enumerator value is its index, the same numbering by which read_editor_facts fills
// the array.
bool run_flag(const EditorFacts& facts, docx::RunToggle flag) { return facts.run_flags[static_cast<std::size_t>(flag)]; }

bool aligned(const EditorFacts& facts, docx::ParagraphAlignment alignment) {
    return facts.alignment == static_cast<std::uint8_t>(alignment);
}

// The cell-alignment buttons: "Align to middle of cell" and "Align to bottom of cell"
// name theirs, every other label the top.
std::string_view cell_alignment_of_label(std::string_view label) {
    // Buttons of one command are told apart by their exact label, so rewording either label here
    // or in the control's record would make that button act as the top one.
    if (label == "Align to middle of cell") return "center";
    if (label == "Align to bottom of cell") return "bottom";
    return "top";
}

// When each command shows as on.
constexpr auto kChecked = std::to_array<std::pair<CommandId, Checked>>({
    {"format.bold", [](const Editor&, const EditorFacts& f, std::string_view) { return run_flag(f, docx::RunToggle::Bold); }},
    {"format.italic",
     [](const Editor&, const EditorFacts& f, std::string_view) { return run_flag(f, docx::RunToggle::Italic); }},
    {"format.underline",
     [](const Editor&, const EditorFacts& f, std::string_view) {
         // Double underline has no entry of its own in this table, so it lights the underline
         // button too.
         return run_flag(f, docx::RunToggle::Underline) || run_flag(f, docx::RunToggle::DoubleUnderline);
     }},
    {"format.strikethrough",
     [](const Editor&, const EditorFacts& f, std::string_view) { return run_flag(f, docx::RunToggle::Strike); }},
    {"format.superscript",
     [](const Editor&, const EditorFacts& f, std::string_view) { return run_flag(f, docx::RunToggle::Superscript); }},
    {"format.subscript",
     [](const Editor&, const EditorFacts& f, std::string_view) { return run_flag(f, docx::RunToggle::Subscript); }},
    {"para.alignLeft",
     [](const Editor&, const EditorFacts& f, std::string_view) { return aligned(f, docx::ParagraphAlignment::Left); }},
    {"para.alignCenter",
     [](const Editor&, const EditorFacts& f, std::string_view) { return aligned(f, docx::ParagraphAlignment::Center); }},
    {"para.alignRight",
     [](const Editor&, const EditorFacts& f, std::string_view) { return aligned(f, docx::ParagraphAlignment::Right); }},
    {"para.justify",
     [](const Editor&, const EditorFacts& f, std::string_view) { return aligned(f, docx::ParagraphAlignment::Justify); }},
    {"para.bullets", [](const Editor&, const EditorFacts& f, std::string_view) { return f.list_kind == ListKind::Bullet; }},
    {"para.numbering",
     [](const Editor&, const EditorFacts& f, std::string_view) { return f.list_kind == ListKind::Numbered; }},
    {"edit.formatPainter",
     [](const Editor& e, const EditorFacts&, std::string_view) { return e.format_painter.has_value(); }},
    {"review.trackChanges", [](const Editor& e, const EditorFacts&, std::string_view) { return e.tracking; }},
    {"review.readAloud",
     [](const Editor& e, const EditorFacts&, std::string_view) { return e.read_aloud_child.has_value(); }},
    {"view.marks", [](const Editor& e, const EditorFacts&, std::string_view) { return e.view.formatting_marks; }},
    {"view.ruler", [](const Editor& e, const EditorFacts&, std::string_view) { return e.view.ruler; }},
    {"view.gridlines", [](const Editor& e, const EditorFacts&, std::string_view) { return e.view.table_gridlines; }},
    {"table.viewGridlines", [](const Editor& e, const EditorFacts&, std::string_view) { return e.view.table_gridlines; }},
    {"view.readMode", [](const Editor& e, const EditorFacts&, std::string_view) { return e.view.read_mode; }},
    {"view.focus", [](const Editor& e, const EditorFacts&, std::string_view) { return e.view.focus_mode; }},
    {"view.darkMode", [](const Editor& e, const EditorFacts&, std::string_view) { return e.view.dark_mode; }},
    {"view.split", [](const Editor& e, const EditorFacts&, std::string_view) { return e.view.split_view; }},
    {"view.readingRoom", [](const Editor& e, const EditorFacts&, std::string_view) { return e.view.reading_room.has_value(); }},
    {"view.printLayout",
     [](const Editor& e, const EditorFacts&, std::string_view) {
         // Read mode is a separate flag that can be on while view_mode still says PrintLayout; the
         // button must then show as off.
         return e.view.view_mode == ViewMode::PrintLayout && !e.view.read_mode;
     }},
    {"view.webLayout",
     [](const Editor& e, const EditorFacts&, std::string_view) { return e.view.view_mode == ViewMode::WebLayout; }},
    {"view.draft", [](const Editor& e, const EditorFacts&, std::string_view) { return e.view.view_mode == ViewMode::Draft; }},
    {"view.outline",
     [](const Editor& e, const EditorFacts&, std::string_view) { return e.view.view_mode == ViewMode::Outline; }},
    {"view.vertical", [](const Editor& e, const EditorFacts&, std::string_view) { return e.view.pages_across == 1; }},
    {"view.multiplePages",
     [](const Editor& e, const EditorFacts&, std::string_view) { return e.view.pages_across == 2 && !e.view.read_mode; }},
    {"view.sideToSide",
     [](const Editor& e, const EditorFacts&, std::string_view) { return e.view.pages_across == kSideToSidePages; }},
    {"outline.showFormatting",
     [](const Editor& e, const EditorFacts&, std::string_view) { return !e.view.outline.show_formatting; }},
    {"outline.firstLineOnly",
     [](const Editor& e, const EditorFacts&, std::string_view) { return e.view.outline.first_line_only; }},
    {"table.look",
     [](const Editor&, const EditorFacts& f, std::string_view label) {
         // Without a table look, or with a label that names no flag, the box shows as off.
         return f.table_look && table_look_flag_for_label(*f.table_look, label).value_or(false);
     }},
    {"table.cellAlign",
     [](const Editor&, const EditorFacts& f, std::string_view label) {
         // Without a cell alignment none of the buttons shows as on, not even the one for the top.
         return f.cell_alignment && *f.cell_alignment == cell_alignment_of_label(label);
     }},
    {"table.repeatHeader", [](const Editor&, const EditorFacts& f, std::string_view) { return f.row_is_header; }},
    {"mailings.preview",
     [](const Editor& e, const EditorFacts&, std::string_view) { return e.mail_merge.kept_letter_body.has_value(); }},
});

std::optional<std::string> value_of(CommandId command, const EditorFacts& facts) {
    if (command == "format.font") return facts.font.value_or("Font");
    if (command == "format.size") return format_size_value(facts.size.value_or(11));
    if (command == "para.style") return facts.style_name;
    if (command == "table.style") return facts.table_style.value_or("Table style");
    return std::nullopt;
}

// The colour a picker shows is the one last chosen in the ribbon, not the colour at the caret. The
// highlight is looked up among the control's own swatches, while the font colour is kept as hex
// text and parsed.
std::optional<platform::Rgba> colour_of(const RibbonControl& control, const RibbonState& ribbon) {
    if (control.command == "format.highlight") return swatch_colour(control.colours, ribbon.last_highlight);
    if (control.command == "format.color") return hex_to_colour(ribbon.last_font_colour);
    return std::nullopt;
}

// The order of the tests decides. Picture and arrange commands return before the paragraph test,
// so "picture.size" is off without a selected picture even when text is selected. With no
// paragraph touched, only the file and table commands that got this far stay on.
bool enabled(const RibbonControl& control, const EditorFacts& facts) {
    if (!control_is_enabled(control)) return false;
    // This control has no command to go by, so its label identifies it.
    if (control.command.empty() && control.label == "Edit text") return facts.text_box_at_caret;
    if (control.command.starts_with("arrange.") || control.command.starts_with("picture."))
        return facts.picture_selected;
    if (facts.touches_paragraph) return true;
    return control.command.starts_with("file.") || control.command.starts_with("table.");
}

// The name of the style the block at the selection's start names, else of the default
// paragraph style, else "Normal".
std::string style_name(const Editor& editor) {
    // The style is held as an index into styles.styles, and the default is asked for only when the
    // block's own id gave no index.
    const docx::Styles& styles = editor.document.styles;
    std::optional<std::size_t> style;
    if (const std::optional<std::string> id = editor.start_block_properties()) style = styles.find(*id);
    if (!style) style = styles.default_paragraph_style();
    return style ? styles.styles[*style].name : "Normal";
}

}  // namespace

// Reads the editor without changing it. Optional facts that do not apply stay empty, and value_of
// or the tests in kChecked decide what an empty one means.
EditorFacts read_editor_facts(const Editor& editor) {
    EditorFacts facts;
    facts.touches_paragraph = editor.first_selected_paragraph() != nullptr;
    facts.text_box_at_caret = text_box_at_caret(editor).has_value();
    facts.picture_selected = selected_picture(editor).has_value();
    // Walks the indexes as RunToggle values, so the array's size and the enumerators must be kept
    // in step.
    for (std::size_t code = 0; code < facts.run_flags.size(); ++code)
        facts.run_flags[code] = editor.run_flag_active(static_cast<docx::RunToggle>(code));
    facts.alignment = editor.caret_alignment();
    facts.list_kind = list_kind_at_selection(editor);
    // Without a format state the font and size are left as they started.
    if (const std::optional<docx::RunProps> format = editor.selection_format_state()) {
        // An empty font name counts as none, so the box shows "Font" and not a blank. The name is
        // held as XML text and is unescaped for display: "A &amp; B" becomes "A & B".
        if (format->font && !format->font->empty()) facts.font = docx::unescape_xml(*format->font);
        facts.size = format->size;
    }
    facts.style_name = style_name(editor);
    facts.table_look = table_look_at_caret(editor);
    facts.table_style = table_style_name_at_caret(editor);
    facts.row_is_header = caret_row_is_header(editor);
    facts.cell_alignment = caret_cell_vertical_alignment(editor);
    return facts;
}

// Fills the state in two stages. The label and the border choice are set for disabled controls
// too; the on state, value and colour only for enabled ones.
ControlState control_state(const RibbonControl& control, const RibbonState& ribbon, const Editor& editor,
                           const EditorFacts& facts) {
    ControlState state;
    if (has_placeholder(control.label))
        state.label = filled_label(control.label, placeholder_value(control.command, editor));
    // Choices are stored by command, so paragraph borders and table borders each remember their
    // own. With nothing chosen yet border_option keeps its initial value.
    if (control.command == "para.borders" || control.command == "table.borders") {
        if (const auto found = ribbon.border_choices.find(control.command);
            found != ribbon.border_choices.end())
            state.border_option = found->second;
    }
    state.enabled = enabled(control, facts);
    // Code that reads the value must allow for its absence here, as the table-style gallery does
    // with value_or.
    if (!state.enabled) return state;
    // A command without an entry keeps the initial checked value. The loop does not stop at a
    // match, so if a command were listed twice the later entry would win.
    for (const auto& [command, checked] : kChecked)
        if (command == control.command) state.checked = checked(editor, facts, control.label);
    state.value = value_of(control.command, facts);
    state.colour = colour_of(control, ribbon);
    return state;
}

// Writes a size as people write it: 11.0 gives "11" and 10.5 gives "10.5".
std::string format_size_value(float points) {
    // The bound of a million keeps the cast within the range of long; larger whole numbers go the
    // way of fractions.
    if (std::isfinite(points) && points == std::round(points) && std::abs(points) < 1e6F)
        return std::to_string(static_cast<long>(points));
    char text[32];
    // Without a precision to_chars writes the shortest text that reads back as the same float. It
    // adds no terminating zero, so the string is built from the two ends; on failure the text is
    // the same 11 that value_of uses for a missing size.
    const auto [end, error] = std::to_chars(text, text + sizeof text, points);
    return error == std::errc() ? std::string(text, end) : std::string("11");
}

}  // namespace voru
