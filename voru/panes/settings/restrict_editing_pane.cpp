// The Restrict editing pane: turns the document's editing restriction on, of a chosen
// kind, and off again. The restriction lives in the document's settings; every edit
// checks it at the moment it is made, so it holds from the same frame on.

#include "docx/package/settings_protection.hpp"
#include "ui/widgets/buttons.hpp"
#include "ui/widgets/labels.hpp"
#include "voru/editor/core/protection.hpp"
#include "voru/panes/settings/settings_panes.hpp"

#include <array>
#include <imgui.h>
#include <string>

namespace voru {

namespace {

struct ProtectionChoice {
    docx::DocumentProtection kind;
    const char* label;
};

constexpr std::array<ProtectionChoice, 4> kChoices{{
    {docx::DocumentProtection::ReadOnly, "No changes (read only)"},
    {docx::DocumentProtection::Comments, "Comments only"},
    {docx::DocumentProtection::TrackedChanges, "Tracked changes only"},
    {docx::DocumentProtection::Forms, "Filling in forms only"},
}};

std::string_view value_of(const ProtectionChoice& choice) { return *docx::protection_edit_value(choice.kind); }

// The choice's label for a w:edit value; the value itself when no choice has it.
std::string label_of(std::string_view value) {
    for (const ProtectionChoice& choice : kChoices)
        if (value_of(choice) == value) return choice.label;
    return std::string(value);
}

void start_protection(std::string& chosen, Editor& editor) {
    ImGui::TextUnformatted("Allow only this type of editing in the document:");
    for (const ProtectionChoice& choice : kChoices)
        if (ImGui::RadioButton(choice.label, chosen == value_of(choice))) chosen = value_of(choice);
    if (chosen.empty()) chosen = value_of(kChoices.front());
    if (ui::primary_button("Yes, start enforcing protection").clicked)
        for (const ProtectionChoice& choice : kChoices)
            if (value_of(choice) == chosen) set_document_protection(editor, choice.kind);
    ui::grey_label("Anyone can stop it here or in Voru; there is no password.");
}

}  // namespace

void restrict_editing_pane(PaneContext& context, SettingsPanesState& state) {
    Editor& editor = context.editor;
    const std::optional<std::string> enforced = docx::enforced_edit_value(editor.document().package);
    if (!enforced) {
        start_protection(state.protection_choice, editor);
        return;
    }
    ImGui::TextUnformatted(("Protected: " + label_of(*enforced) + ".").c_str());
    // Voru cannot check a protection password yet, so one kept by a password stays on.
    if (docx::enforced_protection_has_password(editor.document().package)) {
        ui::grey_label("This protection has a password. Voru cannot check it, so the protection stays on.");
        return;
    }
    if (ui::primary_button("Stop protection").clicked) set_document_protection(editor, docx::DocumentProtection::None);
}

}  // namespace voru
