#pragma once
// What a ribbon control shows this frame: whether it takes clicks, whether it shows as
// on, the text of a value box, the colour bar under an icon and the border option a
// border button remembers. Worked out afresh every frame from the Editor and the
// RibbonState; the Editor is read once per frame into EditorFacts, so that a tab's
// controls cost no more than reading their facts.

#include "platform/text_system.hpp"
#include "docx/tables/table_look.hpp"
#include "voru/editor/core/editor.hpp"
#include "voru/editor/format/list_kind.hpp"
#include "voru/ribbon/ribbon_records.hpp"
#include "voru/ribbon/ribbon_state.hpp"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace voru {

struct ControlState {
    bool enabled = false;
    bool checked = false;
    std::optional<std::string> value;  // shown in a value box
    std::optional<platform::Rgba> colour;  // the bar under the icon
    std::optional<std::string> border_option;  // the border menu label last chosen
    std::optional<std::string> label;  // the label with its placeholder filled, when it has one
};

// What the controls' states read from the Editor, read once per frame: only what lies
// at the selection's start, the caret's table and the view settings.
struct EditorFacts {
    bool touches_paragraph = false;  // the selection touches a paragraph
    bool picture_selected = false;
    bool text_box_at_caret = false;
    // By docx::RunToggle code (bold, italic, underline, double underline, strike,
    // superscript, subscript): on at the selection.
    std::array<bool, 7> run_flags{};
    std::uint8_t alignment = 255;  // Editor::caret_alignment
    ListKind list_kind = ListKind::None;
    std::optional<std::string> font;  // the font name at the selection's start
    std::optional<float> size;  // points, when the selection's format is known
    std::string style_name;
    // The caret's table: its style options, style name, header row and cell alignment.
    std::optional<docx::TableLook> table_look;
    std::optional<std::string> table_style;
    bool row_is_header = false;
    std::optional<std::string_view> cell_alignment;
};

EditorFacts read_editor_facts(const Editor& editor);

// The view settings and switches are read from `editor` as they stand.
ControlState control_state(const RibbonControl& control, const RibbonState& ribbon, const Editor& editor,
                           const EditorFacts& facts);

// A size for a size box: whole numbers without decimals, others in their shortest form.
std::string format_size_value(float points);

}  // namespace voru
