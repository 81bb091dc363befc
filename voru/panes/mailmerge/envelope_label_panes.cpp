// The Envelopes and Labels panes: choose an envelope size or a sheet of labels and make
// a new document of it, with the address block ready to be merged.

#include "docx/merge/envelopes_and_labels.hpp"
#include "ui/widgets/buttons.hpp"
#include "ui/widgets/labels.hpp"
#include "voru/panes/mailmerge/mailmerge_panes.hpp"

#include <imgui.h>

namespace voru {

namespace {

// A row of a choice's popup: selected while it is the choice, choosing it when clicked.
void choice_row(const char* text, std::uint8_t index, std::uint8_t& choice) {
    ImGui::PushID(index);
    if (ImGui::Selectable(text, index == choice)) choice = index;
    ImGui::PopID();
}

}  // namespace

void envelope_size_menu(std::uint8_t& choice) {
    for (std::size_t i = 0; i < docx::kEnvelopeSizes.size(); ++i)
        choice_row(docx::kEnvelopeSizes[i].label.data(), static_cast<std::uint8_t>(i), choice);
}

void label_product_menu(std::uint8_t& choice) {
    for (std::size_t i = 0; i < docx::kLabelProducts.size(); ++i)
        choice_row(docx::label_product_text(docx::kLabelProducts[i]).c_str(), static_cast<std::uint8_t>(i), choice);
}

void envelopes_pane(PaneContext& context) {
    MergePaneState& state = context.mail_merge;
    if (state.envelope_size >= docx::kEnvelopeSizes.size()) state.envelope_size = 0;
    ui::section_heading("Envelope size");
    ImGui::SetNextItemWidth(-1);
    if (ImGui::BeginCombo("##envelope-size", docx::kEnvelopeSizes[state.envelope_size].label.data())) {
        envelope_size_menu(state.envelope_size);
        ImGui::EndCombo();
    }
    ui::hint_label("The new envelope holds the address block; merge it with your recipient list.");
    if (ui::primary_button("Create envelope").clicked)
        state.new_document =
            NewMergeDocument{docx::envelope_document(docx::kEnvelopeSizes[state.envelope_size]), "Envelope.docx"};
}

void labels_pane(PaneContext& context) {
    MergePaneState& state = context.mail_merge;
    if (state.label_product >= docx::kLabelProducts.size()) state.label_product = 0;
    ui::section_heading("Label product");
    ImGui::SetNextItemWidth(-1);
    const std::string shown = docx::label_product_text(docx::kLabelProducts[state.label_product]);
    if (ImGui::BeginCombo("##label-product", shown.c_str())) {
        label_product_menu(state.label_product);
        ImGui::EndCombo();
    }
    ui::hint_label("Each label holds the address block of the next recipient.");
    if (ui::primary_button("Create labels").clicked)
        state.new_document =
            NewMergeDocument{docx::labels_document(docx::kLabelProducts[state.label_product]), "Labels.docx"};
}

}  // namespace voru
