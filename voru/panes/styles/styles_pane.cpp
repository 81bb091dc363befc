// The Styles pane.

#include "docx/lists/numbering_part.hpp"
#include "ui/widgets/labels.hpp"
#include "voru/editor/format/characters/character_format.hpp"
#include "voru/editor/format/styles/style_choice.hpp"
#include "voru/editor/format/styles/style_edits.hpp"
#include "voru/panes/styles/style_number_preview.hpp"
#include "voru/panes/styles/styles_panes.hpp"
#include "voru/ribbon/style_tile.hpp"

#include <imgui.h>
#include <imgui_stdlib.h>
#include <optional>

namespace voru {

namespace {

constexpr float kSpaceBeforeNewStyle = 6;
constexpr float kSpaceBeforeList = 8;
constexpr float kBoxPadding = 6;
constexpr float kNewStyleFieldWidth = 130;

// Holds copies of the style's strings, so a row stays readable while a click on an earlier tile
// edits the document.
struct StyleListEntry {
    std::string id;
    std::string name;
    bool custom = false;
    std::string number_preview;
};

// Falls back to the id, so that a paragraph naming a style the document lacks still shows
// something.
std::string shown_style_name(const docx::Styles& styles, const std::string& id) {
    const auto index = styles.find(id);
    return index ? styles.styles[*index].name : id;
}

// The origin has to be read before Dummy, which reserves the box and moves the cursor past it. The
// frame and the text are then painted into that space through the draw list, which lays nothing
// out itself.
void framed_label(const std::string& text) {
    const ImVec2 origin = ImGui::GetCursorScreenPos();
    const float width = ImGui::GetContentRegionAvail().x;
    const float height = ImGui::GetTextLineHeight() + 2 * kBoxPadding;
    ImGui::Dummy({width, height});
    ImDrawList& painter = *ImGui::GetWindowDrawList();
    painter.AddRect(origin, {origin.x + width, origin.y + height}, ImGui::GetColorU32(ImGuiCol_Border), 2);
    painter.AddText({origin.x + kBoxPadding, origin.y + kBoxPadding}, ImGui::GetColorU32(ImGuiCol_Text), text.c_str());
}

// The name belongs to the caller and lasts between frames; it is emptied once the style is made.
// The inspector button only records an action for the caller to carry out.
void new_style_row(Editor& editor, std::string& name, std::optional<StyleAction>& action) {
    ImGui::SetNextItemWidth(kNewStyleFieldWidth);
    ImGui::InputTextWithHint("##new-style-name", "New style name", &name);
    ImGui::SameLine();
    ImGui::BeginDisabled(name.find_first_not_of(" \t") == std::string::npos);
    if (ImGui::Button("New style")) {
        editor.new_style_from_selection(name);
        name.clear();
    }
    // A disabled item does not count as hovered by default, and the tooltip is wanted then too.
    // The test looks at the last item drawn, so it must stay right after the button.
    if (ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenDisabled))
        ImGui::SetTooltip("A style from the caret paragraph's formatting, put on the selection");
    ImGui::EndDisabled();
    ImGui::SameLine();
    if (ImGui::Button("Style inspector")) action = StyleAction{"inspector", ""};
}

// A click on a tile edits the document at once, while a request from a tile's menu goes back
// through the action, with that tile's style id, to be carried out after drawing.
void styles_list(PaneContext& context, const std::vector<StyleListEntry>& entries, const std::string& current,
                 std::optional<StyleAction>& action) {
    Editor& editor = context.editor;
    // The tile of no style: it takes the direct formatting off.
    if (style_tile(context.layout.text, editor, "", "Clear formatting", false, "", false).apply)
        editor.clear_formatting();
    for (const StyleListEntry& entry : entries) {
        const StyleTileResult result = style_tile(context.layout.text, editor, entry.id, entry.name,
                                                  entry.id == current, entry.number_preview, entry.custom);
        if (result.apply) apply_style_to_selected_paragraphs(editor, entry.id);
        if (result.request) action = StyleAction{*result.request, entry.id};
    }
    ui::section_heading("Character styles");
    ui::hint_label("Applied to the selected words.");
    const docx::Styles& styles = editor.document().styles;
    for (const std::size_t index : styles.of_type("character")) {
        const docx::Style& style = styles.styles[index];
        // Two styles may share a name, and ImGui makes an item's id from its label; the index
        // keeps the rows apart.
        ImGui::PushID(static_cast<int>(index));
        if (ImGui::Selectable(style.name.c_str())) apply_character_style(editor, style.id);
        ImGui::PopID();
    }
}

}  // namespace

// The modify branch loads the style into the shared state before it asks for the pane, together
// with the id of the document the style belongs to. Update and delete edit the document directly.
// A word not listed here does nothing.
void carry_out_style_action(PaneContext& context, StylesPanesState& state, const StyleAction& action) {
    Editor& editor = context.editor;
    if (action.word == "modify") {
        state.modify.load(action.style_id, editor.document_id());
        context.requests.push(ShowPane{PaneKind::ModifyStyle});
    } else if (action.word == "update") {
        update_style_from_selection(editor, action.style_id);
    } else if (action.word == "delete") {
        delete_document_style(editor, action.style_id);
    } else if (action.word == "inspector") {
        context.requests.push(ShowPane{PaneKind::StyleInspector});
    }
}

void styles_pane(PaneContext& context, StylesPanesState& state) {
    Editor& editor = context.editor;
    const docx::Styles& styles = editor.document().styles;
    // With no value from the editor, "Normal" serves both as the name shown and as the tile marked
    // current.
    const std::string current = editor.start_block_properties().value_or("Normal");
    ui::grey_label("Current style");
    framed_label(shown_style_name(styles, current));

    // Held until all is drawn, because deleting or updating a style changes the styles that the
    // code below still reads by reference.
    std::optional<StyleAction> action;
    ImGui::Dummy({0, kSpaceBeforeNewStyle});
    new_style_row(editor, state.new_style_name, action);
    ImGui::Dummy({0, kSpaceBeforeList});
    ui::grey_label("Apply a style");

    // Read once a frame and shared by all the previews, rather than once for each style.
    const docx::Numbering numbering = docx::numbering(editor.document().package);
    std::vector<StyleListEntry> entries;
    for (const std::size_t index : styles.of_type("paragraph")) {
        const docx::Style& style = styles.styles[index];
        entries.push_back({style.id, style.name, style.custom_style, style_number_preview(styles, numbering, style.id)});
    }
    if (ImGui::BeginChild("##styles-list", {0, 0})) styles_list(context, entries, current, action);
    // ImGui wants EndChild after every BeginChild, even one that returned false, so it stands
    // outside the condition.
    ImGui::EndChild();
    if (action) carry_out_style_action(context, state, *action);
}

}  // namespace voru
