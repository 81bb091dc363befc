/*
 * Draws the tabs, filters the remembered entries by tab and search text, and paints one row per
 * match or a hint when there is none. The tabs write their choice into the shared state before the
 * filter reads it, so a click changes the list in the same frame. Rows act on their own clicks by
 * asking for the document to be opened, but only report a clicked star, which is applied once
 * after the last row.
 */
#include "voru/home/recent_list.hpp"

#include "docx/package/files.hpp"
#include "docx/xml/unicode_case.hpp"
#include "docx/xml/utf8.hpp"
#include "ui/icons/icon_painting.hpp"
#include "ui/widgets/labels.hpp"
#include "ui/widgets/widget_colours.hpp"
#include "voru/home/home_widgets.hpp"
#include "voru/home/recent/recent_files.hpp"
#include "voru/home/recent/recent_texts.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace voru {

namespace {

constexpr float kRowHeight = 46;

void recent_tabs(bool& favourites_only) {
    // Draws one tab and sets the flag to `value` when clicked. The highlight is worked out before
    // the button, so a clicked tab looks current from the next frame on. The two style variables
    // and two colours pushed here must be popped in equal number.
    const auto tab = [&](const char* text, bool value) {
        const bool current = favourites_only == value;
        ImGui::PushStyleColor(ImGuiCol_Button, current ? ui::kPrimaryFill : ui::kTransparent);
        ImGui::PushStyleColor(ImGuiCol_Text, current ? IM_COL32_WHITE : ui::kHintText);
        ImGui::PushStyleVar(ImGuiStyleVar_FrameRounding, 8);
        ImGui::PushStyleVar(ImGuiStyleVar_FrameBorderSize, 0.0F);
        const ImVec2 text_size = ImGui::CalcTextSize(text);
        const ImGuiStyle& style = ImGui::GetStyle();
        if (ImGui::Button(text, {text_size.x + style.FramePadding.x * 2, std::max(30.0F, text_size.y)}))
            favourites_only = value;
        ImGui::PopStyleVar(2);
        ImGui::PopStyleColor(2);
    };
    tab("Recents", false);
    ImGui::SameLine();
    tab("Favourites", true);
}

void recent_list_header(float width) {
    // The 40 pixels match the offset at which the rows paint their names.
    ImGui::Dummy({40, 0});
    ImGui::SameLine(0, 0);
    ui::label("Name", {.size = 13, .colour = ui::kHintText});
    // The gap is rounded down to a 32nd of a pixel and does not go below zero: a width of 700
    // gives 400, and 300 or less gives none.
    ImGui::SameLine(0, std::floor(std::max(0.0F, width - 300) * 32) / 32);
    ui::label("Last opened by you", {.size = 13, .colour = ui::kHintText});
}

// One row; the path whose star was clicked goes to `starred`.
void recent_row(HomeContext& home, const RecentEntry& entry, float width, std::optional<std::string>& starred) {
    const ImVec2 min = ImGui::GetCursorScreenPos();
    const ImVec2 max{min.x + width, min.y + kRowHeight};
    const float middle = min.y + kRowHeight / 2;
    // The path keeps the "##star" and "##row" ids of different rows apart.
    ImGui::PushID(entry.path.c_str());
    // The star goes in first so that the pointer over it is not over the row.
    ImGui::SetCursorScreenPos({max.x - 16 - 11, middle - 11});
    const bool star_clicked = ImGui::InvisibleButton("##star", {22, 22});
    if (ImGui::IsItemHovered()) ImGui::SetTooltip("Add to Favourites");
    // Back to the row's corner, so that the row button spans the full width, including the area
    // under the star.
    ImGui::SetCursorScreenPos(min);
    const bool row_clicked = ImGui::InvisibleButton("##row", {width, kRowHeight});
    const bool row_hovered = ImGui::IsItemHovered();
    ImGui::PopID();
    // Places the next row directly below this one, without the usual item spacing.
    ImGui::SetCursorScreenPos({min.x, max.y});

    // Painting waits until both buttons have been handled because the hover fill must be known and
    // has to lie beneath the line, icon and texts.
    ImDrawList& painter = *ImGui::GetWindowDrawList();
    if (row_hovered) painter.AddRectFilled(min, max, ui::kCloseHoverFill);
    painter.AddLine({min.x, max.y - 0.5F}, {max.x, max.y - 0.5F}, ui::kPanelStroke, 1);
    ui::paint_icon(painter, {min.x + 7, middle - 11}, {min.x + 29, middle + 11}, "FileText", {43, 87, 154, 255}, true);
    const ui::LabelLook name_look{.size = 14, .colour = ui::kTitleText};
    const std::string name = document_title(entry.path);
    ui::paint_label(painter, {min.x + 40, middle - 9 - ui::label_size(name, name_look).y / 2}, name, name_look);
    // Allows about 6.5 pixels a character after reserving 360: a width of 750 gives 60 characters.
    // The floor of 20 also keeps a narrow window from turning a negative number into a size.
    const auto budget = static_cast<std::size_t>(std::max(20.0F, std::trunc((width - 360) / 6.5F)));
    const std::string folder = shorten_middle(path_breadcrumbs(entry.path, home.home_folder), budget);
    const ui::LabelLook folder_look{.size = 11.5F, .colour = ui::kHintText};
    ui::paint_label(painter, {min.x + 40, middle + 9 - ui::label_size(folder, folder_look).y / 2}, folder, folder_look);
    const std::string time = format_opened_time(entry.at, home.now);
    const ui::LabelLook time_look{.size = 12.5F, .colour = ui::kTitleText};
    const ImVec2 time_size = ui::label_size(time, time_look);
    ui::paint_label(painter, {max.x - 40 - time_size.x, middle - time_size.y / 2}, time, time_look);
    const char* star = entry.favourite ? "\u2605" : "\u2606";
    const ui::LabelLook star_look{.size = 16, .colour = entry.favourite ? ui::kAmberAccent : ui::kHintText};
    const ImVec2 star_size = ui::label_size(star, star_look);
    ui::paint_label(painter, {max.x - 16 - star_size.x / 2, middle - star_size.y / 2}, star, star_look);

    if (star_clicked) {
        starred = entry.path;
    } else if (row_clicked) {
        ask_for(home.state, OpenRecent{entry.path});
    } else if (row_hovered) {
        // The path goes in as an argument, so a percent sign in it is not read as a format.
        ImGui::SetTooltip("%s", docx::path_string(entry.path).c_str());
    }
}

}  // namespace

void recent_list(HomeContext& home) {
    HomeState& state = home.state;
    recent_tabs(state.favourites_only);
    ImGui::Dummy({0, 6});
    // The trimmed text keeps its case for the message below, while the lower-cased copy is used
    // for matching.
    const std::string search(docx::trim_white_space(state.search_text));
    const std::string lowered = docx::lower_case(search);
    const std::vector<RecentEntry>& entries = state.recent_entries();
    std::vector<RecentEntry> matches;
    auto next = entries.cbegin();
    while (std::optional<RecentEntry> entry = next_matching_recent(next, entries.cend(), state.favourites_only, lowered))
        matches.push_back(std::move(*entry));
    const ui::LabelLook grey{.size = 13, .colour = ui::kHintText};
    if (matches.empty()) {
        // A search takes precedence over the tab: an empty result under Favourites still says that
        // nothing matches while there is search text.
        if (!lowered.empty()) ui::label("Nothing matches " + search + ".", grey);
        else if (state.favourites_only) ui::label("Star a document in Recents to keep it here.", grey);
        else ui::label("Documents you open appear here.", grey);
        return;
    }
    const float width = ImGui::GetContentRegionAvail().x;
    recent_list_header(width);
    std::optional<std::string> starred;
    for (const RecentEntry& entry : matches) recent_row(home, entry, width, starred);
    // Toggling here rather than inside the loop keeps the list unchanged while its rows are being
    // drawn.
    if (starred) state.toggle_favourite(*starred);
}

}  // namespace voru
