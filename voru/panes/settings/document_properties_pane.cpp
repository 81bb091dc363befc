// The Document properties pane: a working copy of the document's properties, edited in
// a grid and written into the package by "Save properties".

#include "ui/widgets/buttons.hpp"
#include "ui/widgets/labels.hpp"
#include "voru/editor/objects/properties_commands.hpp"
#include "voru/panes/settings/settings_panes.hpp"

#include <array>
#include <imgui.h>
#include <imgui_internal.h>
#include <imgui_stdlib.h>
#include <string>

namespace voru {

namespace {

constexpr float kPropertyFieldWidth = 200;

struct PropertyRow {
    const char* label;
    std::string docx::DocumentProperties::*text;
    bool editable;
};

constexpr std::array<PropertyRow, 11> kRows{{
    {"Title", &docx::DocumentProperties::title, true},
    {"Subject", &docx::DocumentProperties::subject, true},
    {"Author", &docx::DocumentProperties::creator, true},
    {"Tags", &docx::DocumentProperties::keywords, true},
    {"Comments", &docx::DocumentProperties::description, true},
    {"Categories", &docx::DocumentProperties::category, true},
    {"Last modified by", &docx::DocumentProperties::last_modified_by, false},
    {"Created", &docx::DocumentProperties::created, false},
    {"Last modified", &docx::DocumentProperties::modified, false},
    {"Company", &docx::DocumentProperties::company, true},
    {"Manager", &docx::DocumentProperties::manager, true},
}};

// One row a property: its label, then a field over the copy, or the stored text in grey
// where it cannot be edited.
void properties_grid(docx::DocumentProperties& values) {
    if (!ImGui::BeginTable("##properties", 2)) return;
    for (const PropertyRow& row : kRows) {
        ImGui::TableNextRow();
        ImGui::TableNextColumn();
        ImGui::TextUnformatted(row.label);
        ImGui::TableNextColumn();
        if (row.editable) {
            ImGui::SetNextItemWidth(kPropertyFieldWidth);
            ImGui::InputText((std::string("##") + row.label).c_str(), &(values.*row.text));
        } else {
            ui::grey_label(values.*row.text);
        }
    }
    ImGui::EndTable();
}

}  // namespace

void document_properties_pane(PaneContext& context, SettingsPanesState& state) {
    Editor& editor = context.editor;
    std::optional<PropertiesCopy>& copy = state.properties;
    // A copy read from another document is not this one's: it is read again, and a field
    // still being edited lets go, so that it does not write the old text into the new copy.
    if (copy && copy->document_id != editor.document_id()) {
        ImGui::ClearActiveID();
        copy.reset();
    }
    if (!copy) copy = PropertiesCopy{editor.document_id(), docx::properties(editor.document().package)};
    properties_grid(copy->values);
    if (copy->values.pages && copy->values.words)
        ui::grey_label(std::to_string(*copy->values.pages) + " pages and " + std::to_string(*copy->values.words) +
                       " words when last saved.");
    if (ui::primary_button("Save properties").clicked) save_document_properties(editor, copy->values);
    ImGui::SameLine();
    if (ui::secondary_button("Read again").clicked) copy.reset();
}

}  // namespace voru
