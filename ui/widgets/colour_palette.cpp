/*
 * Turns a colour kept as optional hexadecimal text into two choosers and writes the user's pick
 * back into it. The palette parses the value for the chip on its button, then builds its popup
 * from swatch rows and a custom entry, whose picks go through one helper that stores the value,
 * reports the choice and closes the popup. The combo is independent of that path and matches the
 * value against a fixed list. Swatches are compared as text, so the stored form and the form made
 * by palette_hex have to agree.
 */
#include "ui/widgets/colour_palette.hpp"

#include "platform/context_memory.hpp"
#include "ui/widgets/menu_placement.hpp"
#include "ui/widgets/widget_colours.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <imgui.h>
#include <imgui_internal.h>
#include <imgui_stdlib.h>
#include <span>

namespace ui {

namespace {

constexpr std::array<std::uint32_t, 10> kThemeColours{0xFFFFFF, 0x000000, 0xE7E6E6, 0x44546A, 0x4472C4,
                                                      0xED7D31, 0xA5A5A5, 0xFFC000, 0x5B9BD5, 0x70AD47};
// A factor of 0 or more tints towards white, below 0 shades towards black; one per
// variant row.
constexpr std::array<float, 5> kWhiteFactors{-0.05F, -0.15F, -0.25F, -0.35F, -0.5F};
// Black gets tints only, since shading multiplies each channel and would leave 0 at 0.
constexpr std::array<float, 5> kBlackFactors{0.5F, 0.35F, 0.25F, 0.15F, 0.05F};
constexpr std::array<float, 5> kColourFactors{0.8F, 0.6F, 0.4F, -0.25F, -0.5F};
constexpr std::array<std::uint32_t, 10> kStandardColours{0xC00000, 0xFF0000, 0xFFC000, 0xFFFF00, 0x92D050,
                                                         0x00B050, 0x00B0F0, 0x0070C0, 0x002060, 0x7030A0};

// The digits are compared with the caller's value exactly as written, so they have to stay
// upper-case and without a "#".
struct NamedColour {
    const char* value;  // null for automatic
    const char* name;
};

constexpr std::array<NamedColour, 7> kChoiceColours{{
    {nullptr, "Automatic"},
    {"000000", "Black"},
    {"7F7F7F", "Grey"},
    {"1F4E79", "Dark blue"},
    {"4472C4", "Blue"},
    {"C00000", "Red"},
    {"00B050", "Green"},
}};

constexpr float kSwatch = 16;
constexpr float kSwatchGap = 3;
constexpr float kChip = 14;
constexpr float kButtonWidth = 140;
constexpr float kButtonHeight = 26;
constexpr ImU32 kNoColourLine = IM_COL32(220, 38, 38, 255);
// Leaves room at the start of the button's text for the chip, which paint_chip draws from 8 to 22
// pixels right of the button's left edge.
constexpr const char* kIndent = "     ";

// Each cast keeps the low 8 bits, so anything above bit 23 is dropped and the result is opaque.
platform::Rgba rgba(std::uint32_t rgb) {
    return {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8), static_cast<std::uint8_t>(rgb), 255};
}

ImU32 im_colour(platform::Rgba colour) { return IM_COL32(colour.r, colour.g, colour.b, 255); }

// A tint moves the channel by `factor` of its distance to 255, a shade scales it down. For channel
// 68, a factor of 0.8 gives 68 + 0.8 * 187 = 217.6, rounded to 218, and a factor of -0.25 gives 68
// * 0.75 = 51.
std::uint8_t variant_channel(std::uint8_t channel, float factor) {
    const auto c = static_cast<float>(channel);
    const float v = factor >= 0 ? c + factor * (255.0F - c) : c * (1.0F + factor);
    return static_cast<std::uint8_t>(std::clamp(std::round(v), 0.0F, 255.0F));
}

platform::Rgba variant(platform::Rgba colour, float factor) {
    return {variant_channel(colour.r, factor), variant_channel(colour.g, factor), variant_channel(colour.b, factor), 255};
}

// Changes ASCII letters only, whatever the locale; other bytes pass through untouched.
std::string upper(std::string_view text) {
    std::string result(text);
    std::ranges::transform(result, result.begin(), [](char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; });
    return result;
}

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// The custom entry as it would be stored: trimmed, leading "#"s dropped, upper-cased;
// none unless exactly six hexadecimal digits are left.
std::optional<std::string> custom_colour(std::string_view text) {
    while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
    while (text.starts_with('#')) text.remove_prefix(1);
    const bool hex = std::ranges::all_of(text, [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    });
    // The length test also turns away empty text, for which all_of is true. " #4472c4 " comes out
    // as "4472C4", while "# 4472C4" fails because blanks are trimmed before the "#" is removed,
    // not after.
    if (text.size() != 6 || !hex) return std::nullopt;
    return upper(text);
}

// Call it only while the palette's popup is the current one, as CloseCurrentPopup acts on that.
// `chosen` is set even if the value stays the same, so the caller learns of the choice rather than
// of a difference.
void pick(std::optional<std::string>& value, std::optional<std::string> picked, bool& chosen) {
    value = std::move(picked);
    chosen = true;
    ImGui::CloseCurrentPopup();
}

// A row of swatches 3 pixels apart; `first_id` tells the rows' swatches apart.
void swatch_row(std::span<const platform::Rgba> colours, int first_id, const std::string& current,
                std::optional<std::string>& value, bool& chosen) {
    for (std::size_t i = 0; i < colours.size(); ++i) {
        if (i > 0) ImGui::SameLine(0, kSwatchGap);
        const std::string hex = palette_hex(colours[i]);
        // Every swatch uses the same "##swatch" label, so the pushed number alone separates them
        // within the popup.
        ImGui::PushID(first_id + static_cast<int>(i));
        if (palette_swatch(colours[i], hex == current)) pick(value, hex, chosen);
        ImGui::PopID();
    }
}

void theme_colour_row(std::size_t row, const ThemeGrid& grid, const std::string& current,
                      std::optional<std::string>& value, bool& chosen) {
    // Rows of ten give the grid the ids 0 to 59, for instance 50 to 59 for row 5, clear of the
    // standard row, which starts at 100.
    swatch_row(grid[row], static_cast<int>(row * grid[row].size()), current, value, chosen);
}

void standard_colour_row(const std::string& current, std::optional<std::string>& value, bool& chosen) {
    std::array<platform::Rgba, kStandardColours.size()> colours;
    std::ranges::transform(kStandardColours, colours.begin(), rgba);
    swatch_row(colours, 100, current, value, chosen);
}

void custom_colour_row(ImGuiID key, const std::string& current, std::optional<std::string>& value, bool& chosen) {
    std::string& text = platform::context_text(key, current);
    ImGui::AlignTextToFramePadding();
    ImGui::TextUnformatted("More colours #");
    ImGui::SameLine();
    ImGui::SetNextItemWidth(70);
    const bool entered = ImGui::InputText("##hex", &text, ImGuiInputTextFlags_EnterReturnsTrue);
    // Parsed after InputText has edited the string in place, so the "Use" button follows this
    // frame's typing.
    const std::optional<std::string> colour = custom_colour(text);
    ImGui::SameLine();
    ImGui::BeginDisabled(!colour);
    const bool used = ImGui::Button("Use");
    ImGui::EndDisabled();
    // Enter reaches this point even while "Use" is disabled, hence the second test of `colour`:
    // with an invalid entry nothing is picked and the popup stays open.
    if ((used || entered) && colour) pick(value, colour, chosen);
}

void caption(const char* text) {
    ImGui::PushStyleColor(ImGuiCol_Text, kHintText);
    ImGui::TextUnformatted(text);
    ImGui::PopStyleColor();
}

// The chip at the button's left: the colour, or a crossed-out square when the value
// reads as none.
void paint_chip(ImDrawList& painter, ImVec2 button_min, const std::optional<platform::Rgba>& colour) {
    const ImVec2 min{button_min.x + 8, button_min.y + 6};
    const ImVec2 max{min.x + kChip, min.y + kChip};
    if (colour) {
        painter.AddRectFilled(min, max, im_colour(*colour), 2);
        return;
    }
    painter.AddRect(min, max, kHintText, 2);
    painter.AddLine({min.x, max.y}, {max.x, min.y}, kNoColourLine);
}

// The palette's button, which draws its text as it stands (a "#" in a value is no ID
// marker here); true when clicked.
bool colour_button(const std::string& text, const std::optional<platform::Rgba>& colour) {
    const ImVec2 padding = ImGui::GetStyle().FramePadding;
    // The last argument turns off the cut at "##". A stored "#4472C4" is shown with one more "#"
    // in front, and its digits would otherwise be missing from the measured width.
    const ImVec2 text_size = ImGui::CalcTextSize(text.c_str(), nullptr, false);
    const ImVec2 size{std::max(kButtonWidth, text_size.x + 2 * padding.x), std::max(kButtonHeight, text_size.y)};
    const bool clicked = ImGui::InvisibleButton("##button", size);
    const ImVec2 min = ImGui::GetItemRectMin();
    const ImVec2 max = ImGui::GetItemRectMax();
    // The active state is tested first because a button held down under the pointer is hovered as
    // well.
    const ImGuiCol fill = ImGui::IsItemActive() ? ImGuiCol_ButtonActive
                          : ImGui::IsItemHovered() ? ImGuiCol_ButtonHovered
                                                   : ImGuiCol_Button;
    ImDrawList& painter = *ImGui::GetWindowDrawList();
    painter.AddRectFilled(min, max, ImGui::GetColorU32(fill), ImGui::GetStyle().FrameRounding);
    painter.AddText({min.x + padding.x, (min.y + max.y - text_size.y) / 2}, ImGui::GetColorU32(ImGuiCol_Text),
                    text.data(), text.data() + text.size());
    paint_chip(painter, min, colour);
    return clicked;
}

}  // namespace

// No value, an empty one and one made only of "#"s all give none. Short numbers are not stretched:
// "F00" is 0x000F00, a dark green, not red.
std::optional<platform::Rgba> parse_palette_colour(std::optional<std::string_view> value) {
    if (!value) return std::nullopt;
    std::string_view text = *value;
    while (text.starts_with('#')) text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    std::uint32_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number, 16);
    // from_chars stops at the first character it can't use and reports numbers beyond 32 bits as
    // errors. Checking `end` rejects leftovers such as the "x12" of "0x12".
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return rgba(number);
}

std::string palette_hex(platform::Rgba colour) {
    // Six digits and the terminating null take 7 of the 8 characters.
    std::array<char, 8> text{};
    std::snprintf(text.data(), text.size(), "%02X%02X%02X", colour.r, colour.g, colour.b);
    return text.data();
}

ThemeGrid theme_grid() {
    ThemeGrid grid;
    for (std::size_t column = 0; column < kThemeColours.size(); ++column) {
        const std::uint32_t theme = kThemeColours[column];
        // White has no room for tints and black none for shades, so each has its own factors; the
        // other colours get three tints and then two shades.
        const std::array<float, 5>& factors = theme == 0xFFFFFF ? kWhiteFactors
                                              : theme == 0x000000 ? kBlackFactors
                                                                  : kColourFactors;
        grid[0][column] = rgba(theme);
        // Each variant is computed from row 0, not from the row above, so rounding does not add up
        // down the column.
        for (std::size_t row = 0; row < factors.size(); ++row) grid[row + 1][column] = variant(grid[0][column], factors[row]);
    }
    return grid;
}

bool palette_swatch(platform::Rgba colour, bool selected) {
    // Read before the button is placed, because placing it moves the cursor on.
    const ImVec2 min = ImGui::GetCursorScreenPos();
    const ImVec2 max{min.x + kSwatch, min.y + kSwatch};
    const bool clicked = ImGui::InvisibleButton("##swatch", {kSwatch, kSwatch});
    const bool hovered = ImGui::IsItemHovered();
    ImDrawList& painter = *ImGui::GetWindowDrawList();
    painter.AddRectFilled(min, max, im_colour(colour), 2);
    if (selected || hovered)
        painter.AddRect(min, max, kPrimaryFill, 2, 0, 1.5F);
    else
        painter.AddRect(min, max, kPanelStroke, 2);
    if (hovered) ImGui::SetTooltip("#%s", palette_hex(colour).c_str());
    return clicked;
}

// The button is drawn in every frame and the popup's contents only while it is open. A pick
// changes `value` at once, but the button was already drawn, so it shows the new colour from the
// next frame.
bool colour_palette(std::string_view key, std::optional<std::string>& value, std::string_view none_label) {
    bool chosen = false;
    ImGui::PushID(key.data(), key.data() + key.size());
    const std::string text = std::string(kIndent) + (value ? "#" + *value : std::string(none_label));
    // Both ids are taken here, under the pushed key, because the popup is a window with its own ID
    // stack and GetID would give other results inside it.
    const ImGuiID popup = ImGui::GetID("palette");
    const ImGuiID hex_key = ImGui::GetID("hex");
    if (colour_button(text, parse_palette_colour(value))) ImGui::OpenPopup(popup);
    // Has to stay between the button and BeginPopupEx: it reads the rectangle of the last item and
    // sets the position of the next window.
    place_menu_under_item(popup);
    if (ImGui::BeginPopupEx(popup, ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoTitleBar |
                                       ImGuiWindowFlags_NoSavedSettings)) {
        // An upper-case copy, so a lower-case value still marks its swatch, and a pick made
        // halfway through the rows does not alter what the remaining ones compare with. A value
        // with a leading "#" marks none.
        const std::string current = value ? upper(*value) : std::string();
        if (ImGui::Button(std::string(none_label).c_str())) pick(value, std::nullopt, chosen);
        caption("Theme colours");
        const ThemeGrid grid = theme_grid();
        for (std::size_t row = 0; row < grid.size(); ++row) theme_colour_row(row, grid, current, value, chosen);
        ImGui::Dummy({0, 4});
        caption("Standard colours");
        standard_colour_row(current, value, chosen);
        ImGui::Dummy({0, 4});
        custom_colour_row(hex_key, current, value, chosen);
        // Closes the popup without touching `value` or `chosen`.
        if (ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Escape))) ImGui::CloseCurrentPopup();
        ImGui::EndPopup();
    }
    ImGui::PopID();
    return chosen;
}

// An empty string counts as automatic here, just like no value. The value is rewritten only when
// an entry is selected.
void colour_choice_combo(std::string_view key, std::optional<std::string>& value) {
    const bool automatic = !value || value->empty();
    const auto is_current = [&](const NamedColour& entry) {
        return entry.value ? value && *value == entry.value : automatic;
    };
    const auto shown = std::ranges::find_if(kChoiceColours, is_current);
    // With no match the value can't be null, since a null one matches "Automatic", so reading it
    // is valid. A colour outside the list, such as "123456", is previewed as its own text.
    const std::string preview = shown != kChoiceColours.end() ? shown->name : *value;
    ImGui::PushID(key.data(), key.data() + key.size());
    if (ImGui::BeginCombo("##colour", preview.c_str())) {
        for (const NamedColour& entry : kChoiceColours)
            if (ImGui::Selectable(entry.name, is_current(entry)))
                value = entry.value ? std::optional<std::string>(entry.value) : std::nullopt;
        ImGui::EndCombo();
    }
    ImGui::PopID();
}

}  // namespace ui
