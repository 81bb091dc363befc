/*
 * Draws the start screen with ImGui: a rail at the left, the current page beside it and the create
 * button below the page. A click that needs slow work is only stored by ask_for in next_action;
 * home_screen moves it to shown_action on the following frame, where the rail, page or create
 * button shows its feedback, and returns it as carry_out one frame later. Page switches and the
 * account popup skip this queue and act at once. While an action waits in the queue,
 * wants_another_frame asks for the frames that move it on.
 */
#include "voru/home/home_screen.hpp"

#include "docx/package/files.hpp"
#include "docx/xml/unicode_case.hpp"
#include "docx/xml/utf8.hpp"
#include "ui/icons/icon_painting.hpp"
#include "ui/widgets/buttons.hpp"
#include "ui/widgets/labels.hpp"
#include "ui/widgets/widget_colours.hpp"
#include "voru/home/home_widgets.hpp"
#include "voru/home/recent_list.hpp"
#include "voru/home/recommended_cards.hpp"
#include "voru/home/template_gallery.hpp"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <imgui_internal.h>
#include <imgui_stdlib.h>
#include <utility>

namespace voru {

namespace {

constexpr float kRailWidth = 92;
constexpr float kRailButtonWidth = 72;
// Counted from the window's left edge: 120 leaves a gap of 28 beside the 92 wide rail, equal to
// the 28 that home_screen takes off at the right.
constexpr float kColumnLeft = 120;
constexpr float kColumnMargin = 16;
// Height kept free under the page for create_button, which starts 8 below the page's end.
constexpr float kCreateRowHeight = 52;
constexpr float kAccountPanelWidth = 240;
constexpr ImU32 kRailFill = IM_COL32(241, 244, 248, 255);
constexpr ImU32 kRailHover = IM_COL32(233, 238, 244, 255);
constexpr ImU32 kRailSelected = ui::kChosenFill;
constexpr ImU32 kSignedOutAvatar = IM_COL32(148, 148, 148, 255);

// Unpacks with ImGui's own conversion, so this code does not depend on the order of the channels
// inside ImU32.
platform::Rgba rgba(ImU32 colour) {
    const ImVec4 c = ImGui::ColorConvertU32ToFloat4(colour);
    return {static_cast<std::uint8_t>(c.x * 255), static_cast<std::uint8_t>(c.y * 255),
            static_cast<std::uint8_t>(c.z * 255), static_cast<std::uint8_t>(c.w * 255)};
}

void centred_label(ImDrawList& painter, ImVec2 centre, std::string_view text, const ui::LabelLook& look) {
    const ImVec2 size = ui::label_size(text, look);
    ui::paint_label(painter, {centre.x - size.x / 2, centre.y - size.y / 2}, text, look);
}

// The label is also the ImGui ID, so two rail buttons in the same window need different labels.
// The invisible button comes first because the rectangle and hover queries refer to the last item,
// and the fill is painted before the icon and text so that it lies beneath them.
bool rail_button(ImVec2 min, const char* icon, const char* label, bool selected) {
    ImGui::SetCursorScreenPos(min);
    const bool clicked = ImGui::InvisibleButton(label, {kRailButtonWidth, 64});
    const ImVec2 max = ImGui::GetItemRectMax();
    const ImVec2 centre{(min.x + max.x) / 2, (min.y + max.y) / 2};
    ImDrawList& painter = *ImGui::GetWindowDrawList();
    if (selected) painter.AddRectFilled(min, max, kRailSelected, 8);
    else if (ImGui::IsItemHovered()) painter.AddRectFilled(min, max, kRailHover, 8);
    const ImU32 colour = selected ? ui::kPrimaryFill : ui::kTitleText;
    // The icon is 24 square with its centre 9 above the button's middle. In a button 64 high it
    // spans 11 to 35 from the top, and the label is centred at 47.
    ui::paint_icon(painter, {centre.x - 12, centre.y - 9 - 12}, {centre.x + 12, centre.y - 9 + 12}, icon, rgba(colour),
                   false);
    centred_label(painter, {centre.x, centre.y + 15}, label, {.size = 12, .colour = colour});
    return clicked;
}

// The account popup below the button while it is open, holding the account panel.
void account_popup(HomeContext& home, bool pressed, ImVec2 below) {
    constexpr const char* kPopup = "##account-popup";
    if (!home.account) return;
    // ImGui closes an open popup at the press outside it; the press on the button then
    // only closes it, so that the button toggles.
    if (pressed && !home.state.account_popup_open) ImGui::OpenPopup(kPopup);
    ImGui::SetNextWindowPos(below, ImGuiCond_Appearing);
    // The width is at least 240 and the height follows the content, as neither has a real upper
    // limit.
    ImGui::SetNextWindowSizeConstraints({kAccountPanelWidth, 0}, {FLT_MAX, FLT_MAX});
    const bool open = ImGui::BeginPopup(kPopup);
    // ImGui wants EndPopup only after a BeginPopup that returned true.
    if (open) {
        account_panel(*home.account);
        ImGui::EndPopup();
    }
    // Stored last, because the panel may have closed the popup just now. The next frame's press is
    // judged by this value.
    home.state.account_popup_open = ImGui::IsPopupOpen(kPopup);
}

void account_button(HomeContext& home, ImVec2 min) {
    ImGui::SetCursorScreenPos(min);
    // PressedOnClick reports the mouse going down, the same moment at which ImGui closes an open
    // popup, so account_popup still sees last frame's true flag and leaves it closed. Reporting at
    // the release would come frames later, with the flag already false, and would open the popup
    // again.
    const bool pressed =
        ImGui::InvisibleButton("##account", {kRailButtonWidth, 62}, ImGuiButtonFlags_PressedOnClick);
    const ImVec2 max = ImGui::GetItemRectMax();
    const ImVec2 centre{(min.x + max.x) / 2, (min.y + max.y) / 2};
    ImDrawList& painter = *ImGui::GetWindowDrawList();
    if (ImGui::IsItemHovered()) {
        painter.AddRectFilled(min, max, kRailHover, 8);
        ImGui::SetTooltip("%s", home.signed_in ? "Your Vorlan account" : "Sign in to Vorlan");
    }
    const ImVec2 circle{centre.x, centre.y - 10};
    painter.AddCircleFilled(circle, 20, home.signed_in ? ui::kPrimaryFill : kSignedOutAvatar);
    centred_label(painter, circle, initials(home.display_name), {.size = 15, .colour = IM_COL32_WHITE});
    // "Ada Lovelace" shows "AL" in the circle and "Ada" under it. A name without words is passed
    // on as it is, since front() needs a non-empty vector.
    const std::vector<std::string_view> words = docx::split_at_white_space(home.display_name);
    centred_label(painter, {centre.x, centre.y + 22}, words.empty() ? home.display_name : words.front(),
                  {.size = 12, .colour = ui::kTitleText});
    account_popup(home, pressed, {min.x, max.y + 4});
}

void rail(HomeContext& home, ImVec2 origin, float height, const std::optional<HomeAction>& shown) {
    HomeState& state = home.state;
    ImGui::GetWindowDrawList()->AddRectFilled(origin, {origin.x + kRailWidth, origin.y + height}, kRailFill);
    // Centres the 72 wide buttons in the 92 wide rail, with 10 free on both sides.
    const float left = origin.x + (kRailWidth - kRailButtonWidth) / 2;
    float y = origin.y + 14;
    account_button(home, {left, y});
    // 62 repeats the height set in account_button, so the two must change together. The page
    // buttons then start 88, 156 and 224 below the top, and Open starts at 292.
    y += 62 + 12;
    struct PageButton {
        const char* icon;
        const char* label;
        HomePage page;
    };
    constexpr PageButton pages[] = {{"House", "Home", HomePage::Home},
                                    {"PlusCircle", "New", HomePage::New},
                                    {"ClockCounterClockwise", "Recents", HomePage::Recents}};
    for (const PageButton& page : pages) {
        // The rail is drawn before page_body, so the new page appears in the same frame. The
        // clicked button itself was painted with the old selection and is highlighted from the
        // next frame.
        if (rail_button({left, y}, page.icon, page.label, state.page == page.page)) state.page = page.page;
        y += 64 + 4;
    }
    // Open is not a page: it is highlighted just for the frame that shows its action.
    const bool browsing = shown && std::holds_alternative<BrowseFiles>(*shown);
    if (rail_button({left, y}, "FolderOpen", "Open", browsing)) {
        ask_for(state, BrowseFiles{});
    }
}

void search_row(HomeState& state) {
    const float available = ImGui::GetContentRegionAvail().x;
    const float width = std::min(available, 360.0F);
    // Half the spare width, rounded down to a multiple of 1/32, and 0 when the box fills the row.
    // With 500 available the box is 360 wide and starts 70 in.
    const float lead = std::floor(std::max((available - width) / 2, 0.0F) * 32) / 32;
    const ImVec2 min{ImGui::GetCursorScreenPos().x + lead, ImGui::GetCursorScreenPos().y};
    // The 10 extra are split evenly by the 5 above the text field, which is exactly one font size
    // high because its frame padding is set to zero below.
    const float height = ImGui::GetFontSize() + 10;
    ImDrawList& painter = *ImGui::GetWindowDrawList();
    painter.AddRectFilled(min, {min.x + width, min.y + height}, IM_COL32_WHITE, 8);
    painter.AddRect(min, {min.x + width, min.y + height}, ui::kPanelStroke, 8, 0, 1);
    const float icon_top = min.y + (height - 16) / 2;
    ui::paint_icon(painter, {min.x + 8, icon_top}, {min.x + 24, icon_top + 16}, "MagnifyingGlass", rgba(ui::kHintText),
                   false);
    ImGui::SetCursorScreenPos({min.x + 32, min.y + 5});
    ImGui::PushStyleColor(ImGuiCol_FrameBg, ui::kTransparent);
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, {0, 0});
    ImGui::PushStyleVar(ImGuiStyleVar_FrameBorderSize, 0.0F);
    // 32 are taken at the left by the icon and 12 stay free at the right. The floor of 1 matters
    // because ImGui gives zero and negative item widths a different meaning.
    ImGui::SetNextItemWidth(std::max(width - 44, 1.0F));
    ImGui::InputTextWithHint("##search", "Search your documents", &state.search_text);
    // Must match the pushes above, two style variables and one colour, or the style leaks into
    // later widgets.
    ImGui::PopStyleVar(2);
    ImGui::PopStyleColor();
    // The field is shorter than the painted box, so the cursor is moved to the box's bottom. The
    // empty item makes ImGui count that move in the content size.
    ImGui::SetCursorScreenPos({ImGui::GetCursorScreenPos().x, min.y + height});
    ImGui::Dummy({0, 0});
}

// Whether the page asks for another frame.
bool page_body(HomeContext& home, const std::optional<HomeAction>& shown) {
    bool wants_another_frame = false;
    HomeState& state = home.state;
    search_row(state);
    ImGui::Dummy({0, 8});
    if (home.error) ui::label(*home.error, {.size = 13, .colour = ui::kErrorText});
    if (shown) {
        // A creation gets no line here because create_button shows it in its own text.
        if (const auto* open = std::get_if<OpenRecent>(&*shown))
            ui::label("Opening " + docx::file_name_string(open->path) + "...", {.size = 13, .colour = ui::kHintText});
        else if (std::holds_alternative<BrowseFiles>(*shown))
            ui::label("Opening your files...", {.size = 13, .colour = ui::kHintText});
    }
    switch (state.page) {
    case HomePage::Home: {
        templates_section(state, false);
        // A copy of the first four: a star click in the list below reloads the list.
        const std::vector<RecentEntry>& all = state.recent_entries();
        // The signed minimum keeps the end iterator inside the list when it holds fewer than four
        // entries; an empty list gives an empty copy and no section.
        const std::vector<RecentEntry> first(all.begin(), all.begin() + std::min<std::ptrdiff_t>(std::ssize(all), 4));
        if (!first.empty()) {
            bool open = true;  // always shown open
            section_header("Recommended", open);
            if (recommended_cards(home, first)) wants_another_frame = true;
            ImGui::Dummy({0, 12});
            ImGui::Separator();
        }
        recent_list(home);
        break;
    }
    case HomePage::New:
        templates_section(state, true);
        break;
    case HomePage::Recents:
        recent_list(home);
        break;
    }
    return wants_another_frame;
}

void create_button(HomeState& state, const std::optional<HomeAction>& shown, float right) {
    const bool creating = shown && std::holds_alternative<CreateFromTemplate>(*shown);
    const char* text = creating ? "Creating...##create" : "Create##create";
    const ImGuiStyle& style = ImGui::GetStyle();
    // Passing true leaves the part after "##" out of the measurement, so the button's right edge
    // lands on `right` whichever text it shows.
    const float width = ImGui::CalcTextSize(text, nullptr, true).x + style.FramePadding.x * 2;
    ImGui::SetCursorScreenPos({right - width, ImGui::GetCursorScreenPos().y + 8});
    if (ui::primary_button(text).clicked) {
        // The template's index is copied at the click, so choosing another one before the action
        // is carried out does not change it.
        ask_for(state, CreateFromTemplate{state.chosen_template});
    }
}

}  // namespace

std::string initials(std::string_view name) {
    std::string letters;
    const std::vector<std::string_view> words = docx::split_at_white_space(name);
    for (std::size_t i = 0; i < std::min<std::size_t>(words.size(), 2); ++i) {
        std::size_t at = 0;
        // Decodes a whole character rather than a byte, so a first letter of several UTF-8 bytes
        // stays intact. "ada king lovelace" gives "AK", and a name without words gives an empty
        // string.
        const char32_t first = docx::next_char_or_replacement(words[i], at);
        docx::append_utf8(letters, docx::simple_upper_case(first));
    }
    return letters;
}

void section_header(std::string_view title, bool& open) {
    const std::string text = std::string(open ? "\u2304" : "\u203A") + "  " + std::string(title);
    const ui::LabelLook look{.size = 18, .colour = ui::kHintText};
    const ImVec2 at = ImGui::GetCursorScreenPos();
    // The text, marker included, serves as the button's ID, so headers shown together need
    // different titles. It was built before the click is known, so the marker changes on the next
    // frame.
    if (ImGui::InvisibleButton(text.c_str(), ui::label_size(text, look))) open = !open;
    ui::paint_label(*ImGui::GetWindowDrawList(), at, text, look);
    ImGui::Dummy({0, 6});
}

void ask_for(HomeState& state, HomeAction action) { state.next_action = std::move(action); }

HomeFrame home_screen(HomeContext& home) {
    HomeState& state = home.state;
    HomeFrame result;
    // The shown action leaves before the waiting one takes its place. In the reverse order an
    // action would be returned without its frame of feedback. A click in frame 1 is shown in frame
    // 2 and returned in frame 3.
    result.carry_out = std::exchange(state.shown_action, std::nullopt);
    if (state.next_action) {
        state.shown_action = std::exchange(state.next_action, std::nullopt);
        result.wants_another_frame = true;
    }
    const ImVec2 origin = ImGui::GetCursorScreenPos();
    const ImVec2 size = ImGui::GetContentRegionAvail();
    rail(home, origin, size.y, state.shown_action);

    const ImVec2 column_min{origin.x + kColumnLeft, origin.y + kColumnMargin};
    const ImVec2 column_max{origin.x + size.x - 28, origin.y + size.y - kColumnMargin};
    ImGui::SetCursorScreenPos(column_min);
    // ImGui reads a child size of zero or less as relative to the space left, so both sizes are
    // kept at 1 or more in a tiny window. In an area 800 high the column has 768 and the page gets
    // 716.
    const float width = std::max(column_max.x - column_min.x, 1.0F);
    const float height = std::max(column_max.y - column_min.y - kCreateRowHeight, 1.0F);
    ImGui::BeginChild("##home-page", {width, height}, false, ImGuiWindowFlags_NoBackground);
    if (page_body(home, state.shown_action)) result.wants_another_frame = true;
    // Needed whatever BeginChild returned, unlike EndPopup. It also puts the cursor below the
    // page, from where create_button takes its height.
    ImGui::EndChild();
    create_button(state, state.shown_action, column_max.x);
    // A click stored an action: it shows on the next frame.
    if (state.next_action) result.wants_another_frame = true;
    return result;
}

}  // namespace voru
