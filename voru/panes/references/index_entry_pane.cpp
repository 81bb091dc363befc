// The Mark index entry and Mark citation panes: the entry or citation, proposed from
// the selected words, and the buttons that mark it once or everywhere.

#include "docx/xml/utf8.hpp"
#include "voru/editor/references/generated_tables/authorities_commands.hpp"
#include "voru/editor/references/generated_tables/index_commands.hpp"
#include "voru/panes/multiline_field.hpp"
#include "voru/panes/pane_input.hpp"
#include "voru/panes/references/reference_panes.hpp"
#include "voru/ribbon/pane_menus/page_number_gallery.hpp"

#include <array>
#include <imgui.h>
#include <imgui_stdlib.h>
#include <optional>

namespace voru {

namespace {

constexpr auto kAuthorityCategories = std::to_array<const char*>(
    {"Cases", "Statutes", "Other Authorities", "Rules", "Treatises", "Regulations", "Constitutional Provisions"});

bool blank(std::string_view text) { return docx::trim_white_space(text).empty(); }

void full_width_field(const char* id, const char* hint, std::string& text) {
    ImGui::SetNextItemWidth(-1);
    ImGui::InputTextWithHint(id, hint, &text);
}

// "Mark" and "Mark all": none when neither was clicked, else whether it was "Mark all".
std::optional<bool> mark_buttons(bool enabled) {
    ImGui::BeginDisabled(!enabled);
    const bool one = ImGui::Button("Mark");
    ImGui::SameLine();
    const bool all = ImGui::Button("Mark all");
    ImGui::EndDisabled();
    if (!one && !all) return std::nullopt;
    return all;
}

void index_mark_buttons(bool enabled, Editor& editor, docx::IndexMark& entry) {
    const std::optional<bool> all = mark_buttons(enabled);
    if (!all) return;
    mark_index_entry(editor, entry, *all);
    entry = {};
}

// The categories of a table of authorities, numbered from 1 in list order.
void authority_category_choices(std::uint8_t& category) {
    ImGui::SetNextItemWidth(-1);
    if (!ImGui::BeginCombo("##citation-category", kAuthorityCategories[category - 1])) return;
    for (std::size_t i = 0; i < kAuthorityCategories.size(); ++i)
        if (ImGui::Selectable(kAuthorityCategories[i], category == i + 1)) category = static_cast<std::uint8_t>(i + 1);
    ImGui::EndCombo();
}

void citation_mark_buttons(bool enabled, Editor& editor, docx::AuthorityMark& citation) {
    const std::optional<bool> all = mark_buttons(enabled);
    if (!all) return;
    mark_citation(editor, citation, *all);
    // The category stays: the next citation is most often of the same kind.
    citation.long_citation.clear();
    citation.short_citation.clear();
}

}  // namespace

void index_entry_pane(PaneContext& context, ReferencePanesState& state) {
    docx::IndexMark& entry = state.index_entry;
    if (entry.main.empty()) entry.main = context.editor.selected_text();
    focus_field_when_opened(context);
    full_width_field("##index-main", "Main entry", entry.main);
    full_width_field("##index-sub", "Subentry", entry.sub);
    full_width_field("##index-see", "Cross-reference: See", entry.cross_reference);
    page_number_format_row(entry.bold, entry.italic);
    index_mark_buttons(!blank(entry.main), context.editor, entry);
}

void citation_pane(PaneContext& context, ReferencePanesState& state) {
    docx::AuthorityMark& citation = state.citation;
    if (citation.long_citation.empty()) citation.long_citation = context.editor.selected_text();
    if (citation.category < 1 || citation.category > kAuthorityCategories.size()) citation.category = 1;
    focus_field_when_opened(context);
    multiline_field("##citation-long", "Long citation, such as Smith v Example Pty Ltd [2020] HCA 1",
                    citation.long_citation, 2);
    full_width_field("##citation-short", "Short citation", citation.short_citation);
    authority_category_choices(citation.category);
    citation_mark_buttons(!blank(citation.long_citation), context.editor, citation);
}

}  // namespace voru
