/*
 * Draws the heading, the search field and the rows of shortcuts, and applies each button press to
 * the user's overrides on the spot. customise_keyboard_window opens the ImGui window and calls
 * customise_keyboard_body, which filters the shortcut table by the typed text and passes the
 * remaining rows through shortcut_rows to shortcut_row. The shared state lives in App: the
 * overrides, the search text, the message and the id of the row waiting for keys. Change only
 * marks that row; capture_shortcut, called from keyboard_shortcuts, reads the keys themselves.
 */
#include "voru/shell/shortcuts/customise_keyboard.hpp"

#include "docx/xml/unicode_case.hpp"
#include "docx/xml/utf8.hpp"
#include "ui/interface_theme.hpp"
#include "ui/widgets/labels.hpp"
#include "ui/widgets/widget_colours.hpp"
#include "voru/shell/shortcuts/shortcut_search.hpp"
#include "voru/shell/shortcuts/user_shortcuts.hpp"

#include <algorithm>
#include <cfloat>
#include <imgui.h>
#include <imgui_stdlib.h>
#include <string>
#include <string_view>
#include <vector>

namespace voru {

namespace {

constexpr float kDefaultWidth = 520;
constexpr float kDefaultHeight = 560;
// Both the wrap width of a label and the offset at which the rest of the row starts, so a wrapped
// label ends before the chord.
constexpr float kLabelColumn = 200;
constexpr float kChordColumn = 150;
constexpr float kGroupSpace = 8;

float body_size() { return ui::text_style_font(ui::TextStyle::Body).size; }

// A button whose right edge is the window's right edge, on the current line.
bool right_aligned_button(const char* text) {
    // ImGui makes a button as wide as its text plus the frame padding on both sides: a 140 pixel
    // text with a padding of 4 gives 148, and the button starts that far left of the content edge.
    const float width = ImGui::CalcTextSize(text).x + 2 * ImGui::GetStyle().FramePadding.x;
    ImGui::SameLine(ImGui::GetWindowContentRegionMax().x - width);
    return ImGui::Button(text);
}

// A label wrapped within the label column, so that a long one never runs into the chords.
void column_label(std::string_view text, const ui::LabelLook& look) {
    // Measuring and painting must get the same look and width. Painting goes straight to the draw
    // list and does not move the cursor, so the Dummy of the measured size is what reserves the
    // room.
    const ImVec2 size = ui::label_size(text, look, kLabelColumn);
    ui::paint_label(*ImGui::GetWindowDrawList(), ImGui::GetCursorScreenPos(), text, look, kLabelColumn);
    ImGui::Dummy(size);
}

void heading_row(App& app, const GetEnv& getenv, ShortcutOverrides& overrides) {
    ui::label("Voru's shortcuts", {.size = body_size(), .colour = ui::kTitleText, .strong = true});
    ImGui::BeginDisabled(overrides.empty());
    if (right_aligned_button("Reset all shortcuts")) {
        overrides.clear();
        save_user_shortcuts(app, getenv);
    }
    ImGui::EndDisabled();
}

// The count line under the search field while a search is typed.
void match_hint(std::string_view trimmed, std::size_t matches) {
    if (trimmed.empty()) return;
    if (matches == 0)
        ui::hint_label("Nothing matches " + std::string(trimmed));
    else
        ui::hint_label(std::to_string(matches) + " shortcuts match");
}

// The chord column: what the row's keys are now, or that the window waits for new ones.
void chord_text(const App& app, const ShortcutDef& row, const std::optional<std::string>& chord) {
    if (app.shortcut_being_assigned == row.id)
        ui::label("Press the new keys", {.size = body_size(), .colour = ui::kTitleText, .strong = true});
    else
        ui::label(chord ? *chord : "Off", {.size = body_size(), .colour = ui::kTitleText});
}

void shortcut_row(App& app, const GetEnv& getenv, const ShortcutDef& row) {
    ShortcutOverrides& overrides = user_shortcuts(app, getenv);
    const std::string id(row.id);
    const std::optional<std::string> chord = effective_chord(row, overrides);
    const bool implemented = shortcut_is_implemented(row.id);
    // The button labels repeat from row to row, so the pushed id is what keeps their ImGui ids
    // apart.
    ImGui::PushID(id.c_str());
    const float start = ImGui::GetCursorPosX();
    column_label(row.label, {.size = body_size(), .colour = implemented ? ui::kTitleText : ui::kHintText});
    ImGui::SameLine(start + kLabelColumn);
    if (!implemented) {
        ui::hint_label("Not in Vorlan Voru yet.");
        ImGui::SameLine();
    }
    // Measured after the optional hint, so on a row that is not carried out the chord and its
    // buttons move right together.
    const float chord_start = ImGui::GetCursorPosX();
    chord_text(app, row, chord);
    ImGui::SameLine(chord_start + kChordColumn);
    if (ImGui::Button("Change")) {
        // Only one id is held, so Change on a second row takes the capture away from the first.
        app.shortcut_being_assigned = id;
        app.customise_keyboard_message.reset();
    }
    ImGui::SameLine();
    // Turning off stores an entry without a chord instead of erasing it, because a missing entry
    // means the default.
    if (ImGui::Button(chord ? "Turn off" : "Turn on")) {
        // Turning on goes back to the default chord, not to an earlier choice.
        if (chord)
            overrides[id] = std::nullopt;
        else
            overrides.erase(id);
        save_user_shortcuts(app, getenv);
    }
    ImGui::SameLine();
    // Looks for an entry, not a chord, so a row that was turned off can be reset too.
    ImGui::BeginDisabled(!overrides.contains(id));
    if (ImGui::Button("Reset")) {
        overrides.erase(id);
        save_user_shortcuts(app, getenv);
    }
    ImGui::EndDisabled();
    // Asks about the last item, the Reset button. Without the flag ImGui reports a disabled item
    // as not hovered, and rows without an override would show no tooltip.
    if (ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenDisabled))
        ImGui::SetTooltip("Voru's keys: %s", default_chord_text(row).c_str());
    ImGui::PopID();
}

// The matching rows under their groups, the groups in the order they first come.
void shortcut_rows(App& app, const GetEnv& getenv, const std::vector<const ShortcutDef*>& rows) {
    // Rows of one group need not be neighbours in the table: groups A, B, A give heading A with
    // two rows, then B with one.
    std::vector<std::string_view> groups;
    for (const ShortcutDef* row : rows)
        if (std::ranges::find(groups, row->group) == groups.end()) groups.push_back(row->group);
    for (std::string_view group : groups) {
        ImGui::Dummy({0, kGroupSpace});
        ui::label(docx::upper_case(group), {.size = ui::text_style_font(ui::TextStyle::Small).size,
                                              .colour = ui::kHintText});
        for (const ShortcutDef* row : rows)
            if (row->group == group) shortcut_row(app, getenv, *row);
    }
}

}  // namespace

void customise_keyboard_body(App& app, const GetEnv& getenv) {
    // Comes before the search, which reads app.shortcut_overrides directly, because user_shortcuts
    // fills it the first time.
    ShortcutOverrides& overrides = user_shortcuts(app, getenv);
    heading_row(app, getenv, overrides);
    ImGui::SetNextItemWidth(-FLT_MIN);
    ImGui::InputTextWithHint("##search", "Search shortcuts", &app.customise_keyboard_search);
    const std::string_view trimmed = docx::trim_white_space(app.customise_keyboard_search);
    std::vector<const ShortcutDef*> rows;
    // Walks the lazy filter to its end before anything is drawn: the count is needed above the
    // rows, and a row's button may change the overrides the filter reads.
    for (const ShortcutDef& row : matching_shortcuts(docx::lower_case(trimmed), app.shortcut_overrides))
        rows.push_back(&row);
    match_hint(trimmed, rows.size());
    if (app.customise_keyboard_message)
        ui::label(*app.customise_keyboard_message, {.size = body_size(), .colour = ui::kErrorText});
    // The rows scroll in a child of their own, so the heading, search field and message stay in
    // view.
    ImGui::BeginChild("##rows");
    shortcut_rows(app, getenv, rows);
    ImGui::EndChild();
}

void customise_keyboard_window(App& app, const GetEnv& getenv) {
    ImGui::SetNextWindowSize({kDefaultWidth, kDefaultHeight}, ImGuiCond_FirstUseEver);
    // Begin clears the open flag when the user closes the window. End is due whatever Begin
    // returned, so it stands outside the condition.
    if (ImGui::Begin("Customise keyboard", &app.customise_keyboard_open)) customise_keyboard_body(app, getenv);
    ImGui::End();
    // A leftover id would stop all shortcuts: with the window closed keyboard_shortcuts does not
    // capture, and it dispatches only when no row is waiting.
    if (!app.customise_keyboard_open) app.shortcut_being_assigned.reset();
}

}  // namespace voru
