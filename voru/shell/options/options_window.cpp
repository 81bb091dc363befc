/*
 * Draws the Options window and acts on how it was left. The widgets edit a draft held in the App,
 * so changes last from frame to frame without touching the options in force. The body only records
 * the outcome in its reference parameters; options_window reads them after the window has ended,
 * and then closes, saves or asks for the keyboard window. Only OK hands the draft on to
 * save_confirmed_options.
 */
#include "voru/shell/options/options_window.hpp"

#include "ui/widgets/labels.hpp"
#include "ui/widgets/number_field.hpp"
#include "voru/shell/options/options.hpp"

#include <algorithm>
#include <array>
#include <cfloat>
#include <cstdint>
#include <imgui.h>
#include <imgui_stdlib.h>
#include <utility>

namespace voru {

namespace {

constexpr float kOptionsDefaultWidth = 420;
constexpr float kInitialsWidth = 60;
constexpr float kNumberWidth = 70;
constexpr float kDragSpeed = 0.25F;  // per point of pointer travel

// The labels of the autocorrect switches, in switch order.
constexpr std::array<const char*, 10> kAutoCorrectLabels{
    "Capitalise the first letter of sentences",
    "Capitalise the first letter of table cells",
    "Correct TWo INitial CApitals",
    "Correct accidental use of cAPS LOCK",
    "Capitalise names of days",
    "Replace text as you type",
    "Straight quotes with smart quotes",
    "Fractions (1/2) with fraction characters",
    "Ordinals (1st) with superscript",
    "Hyphens with dashes",
};
// Stops the build when a switch is added or removed without its label, since the two arrays are
// walked with one index. It cannot notice a wrong order.
static_assert(kAutoCorrectLabels.size() == std::tuple_size_v<decltype(AutoCorrectOptions::switches)>);

// A number field that a drag or typed text never takes outside low..high.
void whole_number_field(const char* id, std::uint32_t& value, int low, int high, const char* format) {
    ImGui::SetNextItemWidth(kNumberWidth);
    // The clamped number is only shown. The draft gets it once the field reports an edit, so
    // drawing alone never alters a value outside the range.
    const auto kept = std::clamp(value, static_cast<std::uint32_t>(low), static_cast<std::uint32_t>(high));
    int shown = static_cast<int>(kept);
    if (ui::number_field(id, shown, {low, high, kDragSpeed, format})) value = static_cast<std::uint32_t>(shown);
}

void name_fields(Options& draft) {
    if (!ImGui::BeginTable("##name", 2)) return;
    ImGui::TableNextColumn();
    ImGui::TextUnformatted("User name");
    ImGui::TableNextColumn();
    // A tiny negative width makes the field reach the right edge of its column.
    ImGui::SetNextItemWidth(-FLT_MIN);
    // The hint appears only while the field is empty and is not stored in the draft.
    ImGui::InputTextWithHint("##user-name", system_author_name().c_str(), &draft.user_name);
    ImGui::TableNextColumn();
    ImGui::TextUnformatted("Initials");
    ImGui::TableNextColumn();
    ImGui::SetNextItemWidth(kInitialsWidth);
    ImGui::InputText("##initials", &draft.user_initials);
    ImGui::EndTable();
}

void save_section(Options& draft) {
    ImGui::Separator();
    ui::section_heading("Save");
    ImGui::Checkbox("AutoSave documents saved on this computer", &draft.autosave);
    ImGui::AlignTextToFramePadding();
    ImGui::TextUnformatted("Keep an AutoRecover copy every");
    ImGui::SameLine();
    // These limits match those in parse_options; a wider range here would save numbers that are
    // ignored at the next start.
    whole_number_field("##recover-minutes", draft.autorecover_minutes, 1, 120, "%d");
    ImGui::SameLine();
    ImGui::TextUnformatted("minutes");
}

void display_section(Options& draft) {
    ImGui::Separator();
    ui::section_heading("Display");
    ImGui::Checkbox("Show formatting marks", &draft.formatting_marks);
    ImGui::AlignTextToFramePadding();
    ImGui::TextUnformatted("Open documents at");
    ImGui::SameLine();
    whole_number_field("##zoom", draft.zoom_percent, 10, 500, "%d%%");
}

void autocorrect_section(Options& draft) {
    ImGui::Separator();
    // While the header is folded the checkboxes are not drawn, and the switches keep their draft
    // values.
    if (!ImGui::CollapsingHeader("AutoCorrect")) return;
    for (std::size_t i = 0; i < kAutoCorrectLabels.size(); ++i)
        ImGui::Checkbox(kAutoCorrectLabels[i], &draft.autocorrect.switches[i]);
}

// "Customise keyboard" at the left; "OK" at the right edge with "Cancel" before it.
void button_row(const Options& draft, bool& customise_keyboard, std::optional<Options>& confirmed, bool& open) {
    ImGui::Separator();
    if (ImGui::Button("Customise keyboard")) customise_keyboard = true;
    const ImGuiStyle& style = ImGui::GetStyle();
    // A button is as wide as its text plus the frame padding on both sides, so its width is known
    // before it is drawn.
    const float ok = ImGui::CalcTextSize("OK").x + 2 * style.FramePadding.x;
    const float cancel = ImGui::CalcTextSize("Cancel").x + 2 * style.FramePadding.x;
    // Works back from the right edge: with an edge at 412, OK 30 wide, spacing 8 and Cancel 52
    // wide, Cancel starts at 322 and OK at 382, ending at 412.
    ImGui::SameLine(ImGui::GetWindowContentRegionMax().x - ok - style.ItemSpacing.x - cancel);
    if (ImGui::Button("Cancel")) open = false;
    ImGui::SameLine();
    // Copies the draft, so what is saved is the state at the moment of the click.
    if (ImGui::Button("OK")) confirmed = draft;
}

}  // namespace

void options_window_body(Options& draft, bool& customise_keyboard, std::optional<Options>& confirmed, bool& open) {
    name_fields(draft);
    ui::hint_label("Your name goes on your comments and tracked changes.");
    save_section(draft);
    display_section(draft);
    autocorrect_section(draft);
    button_row(draft, customise_keyboard, confirmed, open);
}

void options_window(App& app, const GetEnv& getenv) {
    bool open = true;
    bool customise_keyboard = false;
    std::optional<Options> confirmed;
    // The height of 0 lets the window fit its content; the size applies only when ImGui has none
    // remembered for it.
    ImGui::SetNextWindowSize({kOptionsDefaultWidth, 0}, ImGuiCond_FirstUseEver);
    if (ImGui::Begin("Options", &open))
        options_window_body(app.options_draft, customise_keyboard, confirmed, open);
    // End has to be called even when Begin returns false, as it does for a collapsed window.
    ImGui::End();
    // The title bar's close button and Cancel both clear open, and without a confirmed copy
    // nothing is saved.
    if (confirmed || !open) app.options_window_open = false;
    if (confirmed) save_confirmed_options(app, std::move(*confirmed), getenv);
    // This leaves the Options window and its draft as they are.
    if (customise_keyboard) app.customise_keyboard_open = true;
}

}  // namespace voru
