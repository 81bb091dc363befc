// The Navigation pane: the document's headings, indented by level, the one at the caret
// marked; a click puts the caret at the heading.

#include "ui/widgets/labels.hpp"
#include "voru/panes/search/search_actions.hpp"
#include "voru/panes/search/search_panes.hpp"

#include <cmath>
#include <imgui.h>

namespace voru {

namespace {

constexpr float kIndentPerLevel = 14;

// The indent of a heading level, to the nearest 1/32 pixel.
float heading_indent(std::uint8_t level) { return std::round(level * kIndentPerLevel * 32) / 32; }

}  // namespace

void navigation_pane(PaneContext& context) {
    Editor& editor = context.editor;
    const std::vector<HeadingRow> headings = document_headings(editor);
    if (headings.empty()) {
        ui::grey_label("Headings in this document show here.");
        return;
    }
    const std::optional<std::size_t> current = current_heading(editor, headings);
    if (ImGui::BeginChild("##headings")) {
        for (std::size_t i = 0; i < headings.size(); ++i) {
            ImGui::PushID(static_cast<int>(i));
            ImGui::SetCursorPosX(ImGui::GetCursorPosX() + heading_indent(headings[i].level));
            // The text is painted, not passed as the row's label, so that "##" in a heading shows.
            const ImVec2 row = ImGui::GetCursorScreenPos();
            if (ImGui::Selectable("##heading", current == i)) go_to_heading(editor, headings[i].block);
            const std::string& text = headings[i].text;
            ImGui::GetWindowDrawList()->AddText(row, ImGui::GetColorU32(ImGuiCol_Text), text.data(),
                                                text.data() + text.size());
            ImGui::PopID();
        }
    }
    ImGui::EndChild();
}

}  // namespace voru
