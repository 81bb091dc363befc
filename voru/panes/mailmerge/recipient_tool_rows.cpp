// The recipient tools of the Mail merge pane: sorting and ticking the list by a column,
// and finding a recipient to preview.

#include "docx/merge/recipient_tools.hpp"

#include "docx/xml/utf8.hpp"
#include "voru/mailmerge/merge_preview.hpp"
#include "voru/panes/mailmerge/mailmerge_panes.hpp"

#include <imgui.h>
#include <imgui_stdlib.h>

namespace voru {

namespace {

// The column the chosen heading names in the document's list; none without a list.
std::optional<std::size_t> chosen_column(const Editor& editor, const std::string& chosen) {
    const std::optional<docx::Recipients>& recipients = editor.mail_merge().recipients;
    if (!recipients) return std::nullopt;
    // The lookup is looser than plain equality: "state" finds the heading "State". Callers do
    // nothing when no column comes back, as with an empty choice.
    return docx::Recipients::column_for_name(recipients->headings, chosen);
}

}  // namespace

// The id is pushed around the menu because every picker calls its own menu "##column"; two pickers
// in one window need different ids. The chosen heading is written straight into the caller's
// string.
void column_picker(const char* id, std::span<const std::string> headings, std::string& chosen) {
    ImGui::PushID(id);
    ImGui::SetNextItemWidth(110);
    if (ImGui::BeginCombo("##column", chosen.empty() ? "Choose" : chosen.c_str())) {
        for (std::size_t i = 0; i < headings.size(); ++i) {
            ImGui::PushID(static_cast<int>(i));
            if (ImGui::Selectable(headings[i].c_str(), headings[i] == chosen)) chosen = headings[i];
            ImGui::PopID();
        }
        ImGui::EndCombo();
    }
    ImGui::PopID();
}

void recipient_sort_row(Editor& editor, std::string& sort_column) {
    // A copy, so that without a list the picker still gets headings to go through, namely none.
    const std::vector<std::string> headings =
        editor.mail_merge().recipients ? editor.mail_merge().recipients->headings : std::vector<std::string>{};
    ImGui::AlignTextToFramePadding();
    ImGui::TextUnformatted("Sort by");
    ImGui::SameLine();
    column_picker("sort-col", headings, sort_column);
    ImGui::SameLine();
    if (ImGui::Button("A to Z"))
        if (const std::optional<std::size_t> column = chosen_column(editor, sort_column))
            editor.sort_recipients(*column);
}

void recipient_filter_row(Editor& editor, std::string& filter_column, std::string& filter_value) {
    const std::vector<std::string> headings =
        editor.mail_merge().recipients ? editor.mail_merge().recipients->headings : std::vector<std::string>{};
    ImGui::AlignTextToFramePadding();
    ImGui::TextUnformatted("Only where");
    ImGui::SameLine();
    column_picker("filter-col", headings, filter_column);
    ImGui::SameLine();
    ImGui::SetNextItemWidth(80);
    ImGui::InputText("##filter-value", &filter_value);
    ImGui::SameLine();
    // The value is passed as typed; " WA " ticks the rows with "WA" and with "wa". Without a
    // column that the list knows, the press changes nothing.
    if (ImGui::Button("Filter"))
        if (const std::optional<std::size_t> column = chosen_column(editor, filter_column))
            editor.tick_recipients_where(*column, filter_value);
    ImGui::SameLine();
    if (ImGui::Button("All")) editor.tick_every_recipient();
}

void recipient_finder(Editor& editor, std::string& find_text) {
    ImGui::SetNextItemWidth(160);
    ImGui::InputTextWithHint("##find-recipient", "Find recipient", &find_text);
    ImGui::SameLine();
    if (!ImGui::Button("Find")) return;
    std::optional<std::size_t> found;
    if (const std::optional<docx::Recipients>& recipients = editor.mail_merge().recipients) {
        // Starts after the previewed row, so pressing again moves on to the next match. With row 1
        // of three previewed and a match only in row 0, this search covers row 2 and finds
        // nothing, and the second one starts from the top. That second search also reaches the
        // previewed row itself, so a sole match is found again.
        found = docx::find_recipient(*recipients, find_text, editor.mail_merge().previewed_row + 1);
        if (!found) found = docx::find_recipient(*recipients, find_text, 0);
    }
    // Without a list nothing is found either, and the same message appears, with the spaces around
    // the text removed.
    if (found)
        show_preview_row(editor, *found);
    else
        editor.set_status("Nothing matches " + std::string(docx::trim_white_space(find_text)) + ".");
}

}  // namespace voru
