// The controls of one level of the Customise list pane's working copy: its number
// format and style, start, legal numbering, the number's alignment and position, the
// text indent, the tab stop, what follows the number and the linked paragraph style.

#include "docx/xml/entities.hpp"
#include "ui/widgets/labels.hpp"
#include "ui/widgets/number_field.hpp"
#include "voru/panes/lists/list_grid.hpp"
#include "voru/panes/lists/list_panes.hpp"
#include "voru/panes/lists/number_styles.hpp"
#include "voru/ribbon/pane_menus/list_level_rows.hpp"
#include "voru/editor/lists/customise_list.hpp"

#include <algorithm>
#include <array>
#include <imgui.h>
#include <imgui_stdlib.h>
#include <string_view>

namespace voru {

namespace {

constexpr float kLevelTextWidth = 120;
constexpr float kLevelMenuWidth = 170;
constexpr float kNumberStyleWidth = 140;
constexpr float kJustificationWidth = 80;
constexpr float kChoiceWidth = 130;
constexpr int kLargestStart = 32767;

struct Choice {
    std::string_view shown;
    std::string_view value;
};

// The shown words are British and the values are those of the file format, so "Centre" writes
// "center".
constexpr std::array<Choice, 3> kJustifications{{{"Left", "left"}, {"Centre", "center"}, {"Right", "right"}}};

struct SuffixChoice {
    std::string_view shown;
    docx::LevelSuffix value;
};

// Must hold a row for every LevelSuffix value: the menu looks the current one up here and uses the
// result without checking that it was found.
constexpr std::array<SuffixChoice, 3> kSuffixes{{
    {"Tab character", docx::LevelSuffix::Tab},
    {"Space", docx::LevelSuffix::Space},
    {"Nothing", docx::LevelSuffix::Nothing},
}};

// A centimetre field over a twips value; true with the new value in twips when changed.
bool centimetre_field(const char* id, std::int32_t twips, std::int32_t& changed) {
    float centimetres = tab_stop_centimetres(twips);
    ImGui::SetNextItemWidth(kChoiceWidth);
    if (!ui::number_field(id, centimetres, {0, 20, 0.01F, "%.2f cm"})) return false;
    changed = docx::centimetres_to_twips(centimetres);
    return true;
}

void number_format_row(docx::LevelSpec& level, std::size_t index) {
    ui::section_heading("Number format");
    ImGui::SetNextItemWidth(kLevelTextWidth);
    ImGui::InputText("##level-text", &level.lvl_text);
    // The text is a printf format, so each "%%" comes out as a single percent sign.
    if (ImGui::IsItemHovered()) ImGui::SetTooltip("%%1 is level 1's number, %%2 level 2's, and so on.");
    ImGui::SameLine();
    if (ImGui::Button("Include level number from", {kLevelMenuWidth, 0})) ImGui::OpenPopup("##level-number-menu");
    if (ImGui::BeginPopup("##level-number-menu")) {
        // The index counts from 0 and the menu's level number from 1, so the third level, index 2,
        // passes 3.
        number_format_level_menu(level.lvl_text, static_cast<unsigned>(index + 1));
        ImGui::EndPopup();
    }
}

void number_style_grid(docx::LevelSpec& level) {
    grid_label("Number style");
    ImGui::SetNextItemWidth(kNumberStyleWidth);
    // A format missing from the table shows as its raw value and stays in the level until another
    // is picked, so opening the pane loses nothing. Define a list instead falls back to its first
    // style.
    const std::string closed(number_style_shown(level.num_fmt).value_or(level.num_fmt));
    if (ImGui::BeginCombo("##number-style", closed.c_str())) {
        for (const NumberStyle& style : kNumberStyles)
            if (ImGui::Selectable(std::string(style.shown).c_str(), level.num_fmt == style.value))
                level.num_fmt = style.value;
        ImGui::EndCombo();
    }
    grid_label("Start at");
    // Only the displayed copy is limited. A start of 40000 shows as 32767 but stays 40000 in the
    // level unless the field is changed.
    int start = static_cast<int>(std::clamp<std::int64_t>(level.start, 0, kLargestStart));
    ImGui::SetNextItemWidth(kNumberStyleWidth);
    if (ui::number_field("##start-at", start, {0, kLargestStart, 0.25F, "%d"}))
        level.start = start;
    // The empty label moves the checkbox to the control column, in line with the fields above.
    grid_label("");
    ImGui::Checkbox("Legal style numbering", &level.is_lgl);
}

void position_rows(docx::LevelSpec& level) {
    ui::section_heading("Number position");
    ImGui::SetNextItemWidth(kJustificationWidth);
    // Any value other than "right" or "center" shows as Left and is kept until a choice is made.
    // The menu marks its current row by this shown word, so such a level still has Left marked.
    const std::string_view closed = level.lvl_jc == "right" ? "Right" : level.lvl_jc == "center" ? "Centre" : "Left";
    if (ImGui::BeginCombo("##justification", std::string(closed).c_str())) {
        for (const Choice& choice : kJustifications)
            if (ImGui::Selectable(std::string(choice.shown).c_str(), closed == choice.shown))
                level.lvl_jc = choice.value;
        ImGui::EndCombo();
    }
    ImGui::SameLine();
    ImGui::TextUnformatted("Aligned at");
    ImGui::SameLine();
    std::int32_t twips = 0;
    // The field shows left less hanging, and the edit goes to move_number_position as a target
    // position. The indent field below reads level.left afterwards, so it shows any change made
    // here in the same frame.
    if (centimetre_field("##aligned-at", level.left - level.hanging, twips)) move_number_position(level, twips);

    ui::section_heading("Text position");
    ImGui::TextUnformatted("Indent at");
    ImGui::SameLine();
    if (centimetre_field("##indent-at", level.left, twips)) move_text_indent(level, twips);
    level_tab_stop_row(level.left, level.tab);
}

void suffix_and_style_grid(docx::LevelSpec& level, std::span<const ParagraphStyleChoice> styles) {
    grid_label("Follow number with");
    // An unset suffix shows as a tab but is not written back, so the level keeps it unset until
    // the user picks a row.
    const docx::LevelSuffix suffix = level.suffix.value_or(docx::LevelSuffix::Tab);
    const auto shown = std::ranges::find(kSuffixes, suffix, &SuffixChoice::value);
    ImGui::SetNextItemWidth(kChoiceWidth);
    if (ImGui::BeginCombo("##follow-number-with", std::string(shown->shown).c_str())) {
        for (const SuffixChoice& choice : kSuffixes)
            if (ImGui::Selectable(std::string(choice.shown).c_str(), suffix == choice.value))
                level.suffix = choice.value;
        ImGui::EndCombo();
    }
    grid_label("Link level to style");
    // Both an unlinked level and one linked to an id not in the list end up at styles.end() and
    // read "(no style)". In the second case p_style is kept and no row is marked, because the "(no
    // style)" row tests p_style itself.
    const auto linked = level.p_style ? std::ranges::find(styles, *level.p_style, &ParagraphStyleChoice::id)
                                      : styles.end();
    ImGui::SetNextItemWidth(kChoiceWidth);
    if (ImGui::BeginCombo("##link-level-to-style", linked == styles.end() ? "(no style)" : linked->name.c_str())) {
        if (ImGui::Selectable("(no style)", !level.p_style)) level.p_style.reset();
        for (std::size_t i = 0; i < styles.size(); ++i) {
            // Rows are identified by index, so two styles with the same name remain separate
            // items.
            ImGui::PushID(static_cast<int>(i));
            if (ImGui::Selectable(styles[i].name.c_str(), level.p_style == styles[i].id)) level.p_style = styles[i].id;
            ImGui::PopID();
        }
        ImGui::EndCombo();
    }
}

}  // namespace

std::vector<ParagraphStyleChoice> paragraph_style_choices(const Editor& editor) {
    const docx::Styles& styles = editor.document().styles;
    std::vector<ParagraphStyleChoice> choices;
    // The ids are decoded from their attribute form because p_style is compared with them, and set
    // from them, as plain text.
    for (const std::size_t i : styles.of_type("paragraph"))
        choices.push_back({docx::decode_attribute_value(styles.styles[i].id), styles.styles[i].name});
    return choices;
}

// Changes go straight into the level passed in, so the caller decides whether they are kept. The
// Customise pane paints its preview before this call, and an edit made here therefore appears in
// the picture one frame later.
void list_level_settings(docx::LevelSpec& level, std::size_t index, std::span<const ParagraphStyleChoice> styles) {
    number_format_row(level, index);
    number_style_grid(level);
    position_rows(level);
    suffix_and_style_grid(level, styles);
}

}  // namespace voru
