// The Signature line pane: who signs, and the button that puts the signature block in.

#include "ui/widgets/buttons.hpp"
#include "voru/panes/objects/form_object_panes.hpp"

#include <imgui.h>
#include <imgui_stdlib.h>

namespace voru {

void signature_line_pane(PaneContext& context, FormObjectValues& state) {
    SignatureFields& fields = state.signature;
    ImGui::SetNextItemWidth(-1);
    ImGui::InputTextWithHint("##signer", "Signer, such as Jane Smith", &fields.signer);
    ImGui::SetNextItemWidth(-1);
    ImGui::InputTextWithHint("##signer-title", "Title, such as Director", &fields.title);
    ImGui::SetNextItemWidth(-1);
    ImGui::InputTextWithHint("##signer-email", "Email", &fields.email);
    if (ui::primary_button("Insert signature line").clicked) insert_signature_line(context.editor, fields);
}

}  // namespace voru
