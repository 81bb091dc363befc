// The Clipboard pane: what was copied or cut in this document, newest first; a click
// pastes an entry again.

#include "docx/xml/utf8.hpp"
#include "ui/widgets/buttons.hpp"
#include "ui/widgets/labels.hpp"
#include "ui/widgets/widget_colours.hpp"
#include "voru/panes/text/text_panes.hpp"

#include <imgui.h>
#include <optional>
#include <string>

namespace voru {

namespace {

constexpr std::size_t kShownCharacters = 120;
constexpr float kPadding = 6;

// A button as wide as the pane showing the entry's beginning, wrapped onto as many
// lines as it needs.
bool entry_button(std::string_view entry, std::size_t index) {
    const std::string_view shown = entry.substr(0, docx::byte_offset_of_char(entry, kShownCharacters));
    const float width = ImGui::GetContentRegionAvail().x;
    const ui::LabelLook look{.size = 13, .colour = ImGui::GetColorU32(ImGuiCol_Text)};
    const ImVec2 text = ui::label_size(shown, look, width - 2 * kPadding);
    ImGui::PushID(static_cast<int>(index));
    const ImVec2 corner = ImGui::GetCursorScreenPos();
    const bool clicked = ImGui::InvisibleButton("##entry", {width, text.y + 2 * kPadding});
    ImDrawList& painter = *ImGui::GetWindowDrawList();
    const ImGuiCol fill = ImGui::IsItemActive()    ? ImGuiCol_ButtonActive
                          : ImGui::IsItemHovered() ? ImGuiCol_ButtonHovered
                                                   : ImGuiCol_Button;
    painter.AddRectFilled(corner, ImGui::GetItemRectMax(), ImGui::GetColorU32(fill), 4);
    ui::paint_label(painter, {corner.x + kPadding, corner.y + kPadding}, shown, look, width - 2 * kPadding);
    if (ImGui::IsItemHovered()) ImGui::SetTooltip("Paste");
    ImGui::PopID();
    return clicked;
}

}  // namespace

void clipboard_pane(PaneContext& context) {
    Editor& editor = context.editor;
    if (editor.clipboard_history().empty()) {
        ui::label("What you copy or cut shows here.", {.size = 13, .colour = ui::kHintText});
        return;
    }
    std::optional<std::string> clicked;
    for (std::size_t i = 0; i < editor.clipboard_history().size(); ++i)
        if (entry_button(editor.clipboard_history()[i], i)) clicked = editor.clipboard_history()[i];
    const bool clear = ui::secondary_button("Clear all").clicked;
    // A refused paste is not shown here: the paste leaves its own message.
    if (clicked) (void)editor.paste_text(*clicked);
    if (clear) editor.clear_clipboard_history();
}

}  // namespace voru
