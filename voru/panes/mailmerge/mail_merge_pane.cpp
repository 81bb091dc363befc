// The Mail merge pane: the whole merge from top to bottom, from loading the list to
// making the merged letters. Everything about the list and the preview lives in the
// Editor; the pane keeps only the user's inputs.

#include "docx/fields/field_update.hpp"
#include "docx/merge/merge_check.hpp"
#include "ui/widgets/labels.hpp"
#include "ui/widgets/widget_colours.hpp"
#include "voru/mailmerge/merge_markup_insertion.hpp"
#include "voru/mailmerge/merge_preview.hpp"
#include "voru/mailmerge/merged_letters.hpp"
#include "voru/mailmerge/recipient_list.hpp"
#include "voru/panes/mailmerge/mailmerge_panes.hpp"
#include "voru/panes/mailmerge/merge_pane_sections.hpp"
#include "voru/panes/task_pane.hpp"
#include "voru/panes/multiline_field.hpp"

#include <algorithm>
#include <array>
#include <imgui.h>
#include <imgui_stdlib.h>

namespace voru {

namespace {

constexpr float kGridHeight = 220;
constexpr ImU32 kMissingNameColour = ui::kErrorText;
// The name formats in the order the greeting menu lists them.
constexpr std::array<std::uint8_t, 4> kGreetingMenuOrder{1, 0, 3, 2};

void recipients_section(MergePaneState& state, Editor& editor, UiRequests& requests) {
    ui::section_heading("Recipients");
    if (const std::optional<docx::Recipients>& recipients = editor.mail_merge().recipients) {
        // Each row has its tick at the same index in `ticks`, so the two lengths go together in "3
        // of 10 recipients ticked."
        const auto ticked = std::ranges::count(recipients->ticks, true);
        ui::hint_label(std::to_string(ticked) + " of " + std::to_string(recipients->rows.size()) +
                       " recipients ticked.");
    } else {
        ui::hint_label("Paste a list with a heading row, or open a CSV file.");
    }
    multiline_field("##pasted-list", "First Name,Last Name,Address 1,City,State,Postal Code", state.pasted_list, 4);
    if (ImGui::Button("Use this list")) set_recipients_from_text(editor, state.pasted_list);
    ImGui::SameLine();
    // Only files a request; the file is not opened while the pane is being drawn.
    if (ImGui::Button("Open a CSV file")) requests.push(FileAction::RecipientList);
}

// Only the rows in view are drawn, so that a long list costs no more a frame than a short one.
void recipient_grid_rows(const docx::Recipients& recipients, Editor& editor) {
    // The clipper is given no row height, so it measures the first row and takes the rest to be
    // equally high. Rows of different heights would throw off the scrolling.
    ImGuiListClipper clipper;
    clipper.Begin(static_cast<int>(recipients.rows.size()));
    // Step can return several ranges in one frame, the first of them for measuring, so the loop
    // must run until it returns false.
    while (clipper.Step())
        for (int shown = clipper.DisplayStart; shown < clipper.DisplayEnd; ++shown) {
            const auto row = static_cast<std::size_t>(shown);
            // Every checkbox is labelled "##tick"; the row number keeps their ids apart.
            ImGui::PushID(shown);
            ImGui::TableNextRow();
            ImGui::TableNextColumn();
            // ImGui edits this copy, as the list is const here. The real change goes through the
            // editor, and the loop goes on reading `recipients` afterwards, so ticking must not
            // replace the list.
            bool ticked = recipients.ticks[row];
            if (ImGui::Checkbox("##tick", &ticked)) editor.tick_recipient(row, ticked);
            // Relies on a row having no more cells than there are headings: after the last column
            // TableNextColumn starts a new table row. A shorter row leaves its last columns blank.
            for (const std::string& cell : recipients.rows[row]) {
                ImGui::TableNextColumn();
                // Drawn unformatted, so a percent sign in a recipient's data is plain text and not
                // a format code.
                ImGui::TextUnformatted(cell.c_str());
            }
            ImGui::PopID();
        }
}

void recipient_grid(const docx::Recipients& recipients, Editor& editor) {
    constexpr ImGuiTableFlags kFlags = ImGuiTableFlags_ScrollX | ImGuiTableFlags_ScrollY |
                                       ImGuiTableFlags_BordersInnerH | ImGuiTableFlags_SizingFixedFit;
    // Room for the rows and one and a half more, the heading row among them, up to kGridHeight.
    // With rows 25 points high, 3 recipients need 4.5 * 25 = 112.5, while 8 would need 237.5 and
    // get 220 with scrolling.
    const float height = std::min(kGridHeight, ImGui::GetFrameHeightWithSpacing() * (recipients.rows.size() + 1.5F));
    // One column more than the headings, for the ticks. When BeginTable returns false, EndTable
    // must not be called, hence the early return.
    if (!ImGui::BeginTable("##recipients", static_cast<int>(recipients.headings.size() + 1), kFlags, {0, height}))
        return;
    // The headings are an ordinary first row, with an empty cell above the ticks, so they scroll
    // away with the recipients.
    ImGui::TableNextRow();
    ImGui::TableNextColumn();
    for (const std::string& heading : recipients.headings) {
        ImGui::TableNextColumn();
        ui::label(heading, ui::LabelLook{.colour = ui::kTitleText, .strong = true});
    }
    recipient_grid_rows(recipients, editor);
    ImGui::EndTable();
}

void recipient_list_editor(MergePaneState& state, Editor& editor) {
    if (!ImGui::CollapsingHeader("Edit recipient list")) return;
    recipient_sort_row(editor, state.sort_column);
    recipient_filter_row(editor, state.filter_column, state.filter_value);
    // Fetched from the editor only now, because the sort and filter rows above are handed the
    // editor and may change the list.
    recipient_grid(*editor.mail_merge().recipients, editor);
}

void merge_field_buttons(Editor& editor) {
    ui::section_heading("Insert merge field");
    // A copy, so that the loop's headings stay valid whatever an insertion does to the editor.
    const std::vector<std::string> headings = editor.mail_merge().recipients->headings;
    // The right edge has to be measured before the first button, while the cursor is still at the
    // start of the row.
    const float right = ImGui::GetCursorScreenPos().x + ImGui::GetContentRegionAvail().x;
    for (std::size_t i = 0; i < headings.size(); ++i) {
        // The index keeps the buttons' ids apart when two columns have the same heading.
        ImGui::PushID(static_cast<int>(i));
        if (ImGui::Button(headings[i].c_str())) insert_merge_markup(editor, docx::merge_field_xml(headings[i]));
        ImGui::PopID();
        // Wrap: the next button goes on this row only while it fits.
        if (i + 1 < headings.size()) {
            // A button is as wide as its text plus the frame padding on both sides. With the edge
            // at 300, a last button ending at 180 and a spacing of 8, a next button of 100 ends at
            // 288 and stays on the row; one of 120 would end at 308 and wraps.
            const float next = ImGui::CalcTextSize(headings[i + 1].c_str()).x + ImGui::GetStyle().FramePadding.x * 2;
            if (ImGui::GetItemRectMax().x + ImGui::GetStyle().ItemSpacing.x + next <= right) ImGui::SameLine();
        }
    }
}

void address_block_section(MergePaneState& state, Editor& editor) {
    ui::section_heading("Address block");
    // The Envelopes and Labels panes build their address blocks from this same field of
    // MergePaneState, so these boxes matter to them too.
    docx::AddressBlockOptions& options = state.address_options;
    ImGui::Checkbox("Courtesy title", &options.title);
    ImGui::Checkbox("Company name", &options.company);
    // The box stands for a choice of Country values. Anything but Always shows as unticked, and
    // the stored value changes only when the box is clicked.
    bool every_address = options.country == docx::AddressBlockOptions::Country::Always;
    if (ImGui::Checkbox("Country on every address", &every_address))
        options.country =
            every_address ? docx::AddressBlockOptions::Country::Always : docx::AddressBlockOptions::Country::UnlessHome;
    if (ImGui::Button("Insert address block"))
        insert_merge_markup(editor, docx::address_block_field_xml(options));
}

void greeting_name_format_menu(std::uint8_t& name_format) {
    // `format` is an index into kGreetingNameFormats, not a place in the menu. The rows can be
    // reordered through kGreetingMenuOrder without changing what a stored name_format means.
    for (std::uint8_t format : kGreetingMenuOrder)
        if (ImGui::Selectable(docx::kGreetingNameFormats[format].label.data(), format == name_format))
            name_format = format;
}

void greeting_format_row(docx::GreetingLine& greeting) {
    ImGui::SetNextItemWidth(60);
    ImGui::InputText("##salutation", &greeting.salutation);
    ImGui::SameLine();
    // Must come before the combo, which uses the value as an index. An index past the end becomes
    // 1, the first row of the menu.
    if (greeting.name_format >= std::size(docx::kGreetingNameFormats)) greeting.name_format = 1;
    ImGui::SetNextItemWidth(120);
    if (ImGui::BeginCombo("##name-format", docx::kGreetingNameFormats[greeting.name_format].label.data())) {
        greeting_name_format_menu(greeting.name_format);
        ImGui::EndCombo();
    }
    ImGui::SameLine();
    ImGui::SetNextItemWidth(20);
    ImGui::InputText("##punctuation", &greeting.punctuation);
}

void greeting_line_section(MergePaneState& state, Editor& editor) {
    ui::section_heading("Greeting line");
    greeting_format_row(state.greeting);
    if (ImGui::Button("Insert greeting line"))
        insert_merge_markup(editor, docx::complex_field_xml(docx::greeting_line_field_code(state.greeting),
                                                            docx::kGreetingLineDisplay, "", false));
}

void preview_controls(Editor& editor) {
    // The preview counts as on while the editor keeps the letter's own body aside, so the pane
    // needs no flag that could disagree with it.
    const bool on = editor.mail_merge().kept_letter_body.has_value();
    // The size is given because a Selectable otherwise takes the full width, which would leave no
    // room for the arrows on the same line.
    if (ImGui::Selectable("Preview results", on, 0, ImGui::CalcTextSize("Preview results")))
        toggle_merge_preview(editor);
    ImGui::SameLine();
    if (ImGui::ArrowButton("##previous", ImGuiDir_Left)) preview_step(editor, false);
    if (ImGui::IsItemHovered()) ImGui::SetTooltip("Previous record");
    ImGui::SameLine();
    // Lowers the text to line up with the arrow buttons; it has to come just before the text it is
    // for.
    ImGui::AlignTextToFramePadding();
    // Rows count from 0 in the editor and from 1 on screen: row 0 shows as "Recipient 1".
    ImGui::Text("Recipient %zu", editor.mail_merge().previewed_row + 1);
    ImGui::SameLine();
    if (ImGui::ArrowButton("##next", ImGuiDir_Right)) preview_step(editor, true);
    if (ImGui::IsItemHovered()) ImGui::SetTooltip("Next record");
}

void preview_section(MergePaneState& state, Editor& editor) {
    ui::section_heading("Preview results");
    preview_controls(editor);
    recipient_finder(editor, state.find_text);
}

void finish_section(PaneContext& context, MergePaneState& state) {
    Editor& editor = context.editor;
    ui::section_heading("Finish");
    bring_section_into_view(context, "Finish");
    // The result is kept in the state because the button reports the click for one frame only,
    // while the list of names has to stay on screen.
    if (ImGui::Button("Check for errors"))
        state.check_result = docx::missing_merge_fields(letter_text(editor), *editor.mail_merge().recipients,
                                                        editor.mail_merge().field_matches);
    // No value means that no check has been made and nothing is shown. An empty result means that
    // no field is missing, and otherwise each missing name gets a line.
    if (state.check_result) {
        if (state.check_result->empty()) ui::hint_label("Every merge field has a column in the list.");
        for (const std::string& name : *state.check_result)
            ui::label(name, ui::LabelLook{.colour = kMissingNameColour});
    }
    // When merged_letters gives nothing, no request is filed and the pane stays as it is.
    if (ImGui::Button("Edit individual documents"))
        if (std::optional<std::vector<std::uint8_t>> merged = merged_letters(editor))
            context.requests.push_replacing(OpenMadeDocument{std::move(*merged), kMergedLettersName});
}

}  // namespace

void mail_merge_pane(PaneContext& context, MergePaneState& state) {
    Editor& editor = context.editor;
    // Drawn with or without a list, as this is where a list gets loaded.
    recipients_section(state, editor, context.requests);
    // The recipient list editor, the field buttons and the error check dereference the recipients
    // without a test of their own, so they must stay below this return.
    if (!editor.mail_merge().recipients) return;
    recipient_list_editor(state, editor);
    merge_field_buttons(editor);
    address_block_section(state, editor);
    greeting_line_section(state, editor);
    rules_section(state, editor);
    match_fields_section(editor);
    preview_section(state, editor);
    finish_section(context, state);
}

}  // namespace voru
