// The Modify style pane.

#include "ui/widgets/labels.hpp"
#include "ui/widgets/number_field.hpp"
#include "voru/editor/format/styles/paragraph_styles.hpp"
#include "voru/editor/format/styles/style_edits.hpp"
#include "voru/panes/styles/styles_panes.hpp"

#include <algorithm>
#include <array>
#include <imgui.h>
#include <string_view>

namespace voru {

namespace {

constexpr float kLargestSize = 1638;
constexpr float kLargestSpacing = 200;

constexpr std::array<const char*, 12> kFontNames{"Arial",    "Calibri",      "Cambria",        "Courier New",
                                                 "Garamond", "Georgia",      "Helvetica",      "Times New Roman",
                                                 "Verdana",  "Book Antiqua", "Century Gothic", "Tahoma"};

// The word is what a style's look holds and is compared with; the label is only shown. "both", for
// example, appears as "Justify".
struct AlignmentChoice {
    std::string_view word;
    const char* label;
};
constexpr std::array<AlignmentChoice, 4> kAlignments{{
    {"left", "Left"},
    {"center", "Centre"},
    {"right", "Right"},
    {"both", "Justify"},
}};

// The combo box of paragraph styles; true when the user chose another style.
bool style_choice(const docx::Styles& styles, std::optional<std::string>& style_id) {
    // An id that the document has no style for is shown as it stands, and a missing id leaves the
    // box blank.
    const auto index = styles.find(style_id.value_or(""));
    const std::string shown = index ? styles.styles[*index].name : style_id.value_or("");
    bool chosen = false;
    ImGui::SetNextItemWidth(-1);
    if (ImGui::BeginCombo("##style", shown.c_str())) {
        for (const std::size_t candidate : styles.of_type("paragraph")) {
            const docx::Style& style = styles.styles[candidate];
            // Styles may share a name, so the index keeps their entries apart.
            ImGui::PushID(static_cast<int>(candidate));
            // Clicking the current style also makes Selectable return true. The second test
            // ignores that click, because a reported change makes the pane throw away the edited
            // look.
            if (ImGui::Selectable(style.name.c_str(), style.id == style_id) && style.id != style_id) {
                style_id = style.id;
                chosen = true;
            }
            ImGui::PopID();
        }
        ImGui::EndCombo();
    }
    return chosen;
}

// Leaves the cursor in the second column with the next item set to full width, so the row's field
// must be drawn straight after the call.
void grid_row(const char* label) {
    ImGui::TableNextRow();
    ImGui::TableNextColumn();
    ImGui::TextUnformatted(label);
    ImGui::TableNextColumn();
    ImGui::SetNextItemWidth(-1);
}

// Changes only the look passed in; the document stays as it is until the pane's Apply button is
// clicked.
void modify_style_grid(StyleLook& look) {
    if (!ImGui::BeginTable("##modify-style", 2, ImGuiTableFlags_SizingStretchProp)) return;
    grid_row("Font");
    // A style's own font that is not among the names offered shows until one is chosen.
    if (ImGui::BeginCombo("##font", look.font.c_str())) {
        for (const char* name : kFontNames)
            if (ImGui::Selectable(name, look.font == name)) look.font = name;
        ImGui::EndCombo();
    }
    grid_row("Size");
    ui::number_field("##size", look.size, {1, kLargestSize, 0.5F, "%.1f pt"});
    grid_row("Alignment");
    // An alignment outside the four offered shows as blank and is kept until the user chooses one.
    const auto current = std::ranges::find(kAlignments, look.alignment, &AlignmentChoice::word);
    if (ImGui::BeginCombo("##alignment", current == kAlignments.end() ? "" : current->label)) {
        for (const AlignmentChoice& choice : kAlignments)
            if (ImGui::Selectable(choice.label, choice.word == look.alignment)) look.alignment = choice.word;
        ImGui::EndCombo();
    }
    grid_row("Space before");
    ui::number_field("##before", look.space_before, {0, kLargestSpacing, 1, "%.0f pt"});
    grid_row("Space after");
    ui::number_field("##after", look.space_after, {0, kLargestSpacing, 1, "%.0f pt"});
    ImGui::EndTable();
}

void custom_style_row(Editor& editor, const docx::Style& style) {
    ImGui::PushID(style.id.c_str());
    ImGui::TextUnformatted(style.name.c_str());
    ImGui::SameLine();
    if (ImGui::SmallButton("Delete")) delete_document_style(editor, style.id);
    ImGui::PopID();
}

}  // namespace

// Returns copies of the ids, not indexes or references, so the result stays usable while styles
// are being deleted.
std::vector<std::string> own_paragraph_styles(const docx::Styles& styles) {
    std::vector<std::string> ids;
    for (const std::size_t index : styles.of_type("paragraph"))
        if (!is_builtin_style(styles.styles[index].id))
            ids.push_back(styles.styles[index].id);
    return ids;
}

// The look is read from the chosen style once and then edited over many frames, so the grid works
// on the state and not on the document. Apply writes it to the style, while Delete in the list
// below acts at once.
void modify_style_pane(PaneContext& context, StylesPanesState& state) {
    Editor& editor = context.editor;
    ModifyStyleValues& values = state.modify;
    // The values belong to one document. They are loaded again when another is open, starting from
    // the style given for the start block, or "Normal" when there is none.
    if (!values.style_id || values.document_id != editor.document_id())
        values.load(editor.start_block_properties().value_or("Normal"), editor.document_id());
    // A size of 0 marks a look that has not been read yet. The size field starts at 1, so an
    // edited look is not taken for an unread one.
    if (values.look.size == 0) values.look = style_look(editor.document().styles, *values.style_id);

    // The old look does not fit the newly chosen style, so it is cleared and the rest of the pane
    // is skipped for this frame; the next frame reads the new one.
    if (style_choice(editor.document().styles, values.style_id)) {
        values.look = {};
        return;
    }
    modify_style_grid(values.look);
    ImGui::Checkbox("Bold", &values.look.bold);
    ImGui::SameLine();
    ImGui::Checkbox("Italic", &values.look.italic);
    // The colour is the style's own, kept as it is.
    if (ImGui::Button("Apply to the style")) modify_style(editor, *values.style_id, values.look);

    ui::section_heading("This document's own styles");
    // The ids are collected before any row is drawn, and each is looked up again in the loop,
    // because a Delete in one row can remove a style and shift the indexes of the others.
    const std::vector<std::string> own = own_paragraph_styles(editor.document().styles);
    for (const std::string& id : own)
        if (const auto index = editor.document().styles.find(id)) {
            // A copy, because deleting changes the list that a reference would point into while
            // the row is still using the style's id.
            const docx::Style style = editor.document().styles.styles[*index];
            custom_style_row(editor, style);
        }
}

}  // namespace voru
