#pragma once
// What the commands' states read from the Editor, read once per frame: only what lies
// at the selection's start, the caret's table and the view settings, so that a tab's
// controls cost no more than reading their facts.

#include "docx/tables/table_look.hpp"
#include "voru/editor/core/editor.hpp"
#include "voru/editor/format/paragraphs/list_kind.hpp"
#include "voru/view/view_settings.hpp"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace voru {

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
    ViewSettings view;  // how the document is shown
};

EditorFacts read_editor_facts(const Editor& editor, const ViewSettings& view);

}  // namespace voru
