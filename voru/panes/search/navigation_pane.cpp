// The Navigation pane: the document's headings, indented by level, the one at the caret
// marked, each with a "Go to" button; a click on a row or its button puts the caret at
// the heading.

#include "ui/widgets/labels.hpp"
#include "voru/panes/pane_rows.hpp"
#include "voru/panes/search/search_actions.hpp"
#include "voru/panes/search/search_panes.hpp"

#include <algorithm>
#include <cmath>
#include <imgui.h>

namespace voru {

namespace {

constexpr float kIndentPerLevel = 14;

// The indent of a heading level, to the nearest 1/32 pixel.
float heading_indent(std::uint8_t level) { return std::round(level * kIndentPerLevel * 32) / 32; }

// One heading: its label, a row marked while it is the current heading, and a small
// "Go to" button after it. A click on the row or on the button puts the caret at the
// heading. When the label and the button do not fit side by side the button wraps
// onto the line below.
void heading_row(std::string_view label, Editor& editor, std::size_t block, bool current) {
    const float indent = ImGui::GetCursorPosX();
    const float button = small_button_width("Go to");
    const float spacing = ImGui::GetStyle().ItemSpacing.x;
    const float row_width = std::max(ImGui::GetContentRegionAvail().x - button - spacing, 1.0F);
    const bool wraps = ImGui::CalcTextSize(label.data(), label.data() + label.size()).x > row_width;
    // The text is painted, not passed as the row's label, so that "##" in a heading shows.
    const ImVec2 row = ImGui::GetCursorScreenPos();
    if (ImGui::Selectable("##heading", current, 0, {wraps ? 0 : row_width, 0})) go_to_heading(editor, block);
    ImGui::GetWindowDrawList()->AddText(row, ImGui::GetColorU32(ImGuiCol_Text), label.data(),
                                        label.data() + label.size());
    if (wraps)
        ImGui::SetCursorPosX(indent);
    else
        ImGui::SameLine();
    if (ImGui::SmallButton("Go to")) go_to_heading(editor, block);
}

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
            heading_row(headings[i].text, editor, headings[i].block, current == i);
            ImGui::PopID();
        }
    }
    ImGui::EndChild();
}

}  // namespace voru
