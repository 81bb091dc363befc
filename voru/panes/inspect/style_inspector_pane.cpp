// The Style inspector: the caret paragraph's style and what is set directly on the
// paragraph and on its text, each with a button that clears it.

#include "ui/widgets/labels.hpp"
#include "voru/editor/format/styles/style_edits.hpp"
#include "voru/panes/inspect/inspect_panes.hpp"
#include "voru/panes/inspect/style_inspection.hpp"

#include <string>
#include <imgui.h>

namespace voru {

namespace {

// The list of what is set directly; true when the clear button was clicked.
bool direct_properties(const std::vector<std::string>& names, const char* clear_label) {
    if (names.empty()) {
        ImGui::TextUnformatted("No direct formatting");
        return false;
    }
    std::string list;
    for (const std::string& name : names) list.append(list.empty() ? "" : ", ").append(name);
    ImGui::TextWrapped("Set directly: %s", list.c_str());
    return ImGui::Button(clear_label);
}

}  // namespace

void style_inspector_pane(PaneContext& context) {
    Editor& editor = context.editor;
    const StyleInspection inspection = inspect_caret_style(editor);
    ui::section_heading("Paragraph");
    ImGui::TextWrapped("Style: %s", inspection.style_name.c_str());
    const bool clear_paragraph = direct_properties(inspection.paragraph_properties, "Clear paragraph formatting");
    ui::section_heading("Text");
    const bool clear_text = direct_properties(inspection.text_properties, "Clear text formatting");
    if (clear_paragraph) clear_paragraph_direct_formatting(editor);
    if (clear_text) editor.clear_formatting();
}

}  // namespace voru
