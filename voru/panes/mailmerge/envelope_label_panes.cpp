// The Envelopes and Labels panes: an envelope of a chosen size or a sheet of labels,
// made as a new document from typed addresses or from every recipient's address block.
// The open document is not changed.

#include "docx/merge/envelopes_and_labels.hpp"
#include "docx/merge/merge_markup.hpp"
#include "ui/widgets/buttons.hpp"
#include "voru/commands/documents/new_document_package.hpp"
#include "voru/mailmerge/merged_letters.hpp"
#include "voru/panes/mailmerge/mailmerge_panes.hpp"
#include "voru/panes/multiline_field.hpp"

#include <imgui.h>

namespace voru {

namespace {

constexpr int kAddressRows = 3;

// A row of a choice's popup: selected while it is the choice, choosing it when clicked.
void choice_row(const char* text, std::uint8_t index, std::uint8_t& choice) {
    ImGui::PushID(index);
    if (ImGui::Selectable(text, index == choice)) choice = index;
    ImGui::PopID();
}

// Whether the address comes from every recipient: only while the open document has a
// list to take it from.
bool from_recipients(const MergePaneState& state, const Editor& editor) {
    return state.each_recipient && editor.mail_merge().recipients.has_value();
}

// The label and field of an address, greyed while the recipients give it.
void address_field(const char* label, const char* id, std::string& text, bool disabled) {
    ImGui::TextUnformatted(label);
    ImGui::BeginDisabled(disabled);
    multiline_field(id, "", text, kAddressRows);
    ImGui::EndDisabled();
}

void each_recipient_box(MergePaneState& state, const Editor& editor) {
    if (editor.mail_merge().recipients) ImGui::Checkbox("Each recipient's address block", &state.each_recipient);
}

// Hands the new document to the shell; merged with the recipients when asked, and
// nothing when it cannot be made.
void make_document(PaneContext& context, const docx::GeneratedBody& body, std::string name, bool merge) {
    auto made = build_document_package(body.body_xml, body.section_xml, std::move(name));
    if (!made) return;
    if (merge) {
        std::optional<std::vector<std::uint8_t>> merged = merged_new_document(context.editor, made->first);
        if (!merged) return;
        made->first = std::move(*merged);
    }
    context.requests.push_replacing(OpenMadeDocument{std::move(made->first), std::move(made->second)});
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

void envelopes_pane(PaneContext& context, MergePaneState& state) {
    if (state.envelope_size >= docx::kEnvelopeSizes.size()) state.envelope_size = 0;
    const bool merge = from_recipients(state, context.editor);
    address_field("Delivery address", "##delivery-address", state.delivery_address, merge);
    each_recipient_box(state, context.editor);
    address_field("Return address", "##return-address", state.return_address, false);
    ImGui::SetNextItemWidth(-1);
    if (ImGui::BeginCombo("##envelope-size", docx::kEnvelopeSizes[state.envelope_size].label.data())) {
        envelope_size_menu(state.envelope_size);
        ImGui::EndCombo();
    }
    if (!ui::primary_button("Make the envelope").clicked) return;
    const std::string field = docx::address_block_field_xml(state.address_options);
    const docx::AddressSource delivery{state.delivery_address, merge ? std::optional<std::string_view>(field) : std::nullopt};
    make_document(context, docx::envelope_body(docx::kEnvelopeSizes[state.envelope_size], delivery, state.return_address),
                  "Envelope.docx", merge);
}

void labels_pane(PaneContext& context, MergePaneState& state) {
    if (state.label_product >= docx::kLabelProducts.size()) state.label_product = 0;
    const bool merge = from_recipients(state, context.editor);
    address_field("Address", "##label-address", state.label_address, merge);
    each_recipient_box(state, context.editor);
    ImGui::SetNextItemWidth(-1);
    const std::string shown = docx::label_product_text(docx::kLabelProducts[state.label_product]);
    if (ImGui::BeginCombo("##label-product", shown.c_str())) {
        label_product_menu(state.label_product);
        ImGui::EndCombo();
    }
    if (!ui::primary_button("Make the labels").clicked) return;
    const std::string field = docx::address_block_field_xml(state.address_options);
    const docx::AddressSource address{state.label_address, merge ? std::optional<std::string_view>(field) : std::nullopt};
    make_document(context, docx::labels_body(docx::kLabelProducts[state.label_product], address), "Labels.docx",
                  merge);
}

}  // namespace voru
