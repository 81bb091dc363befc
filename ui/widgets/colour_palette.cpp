#include "ui/widgets/colour_palette.hpp"

#include "ui/widgets/widget_colours.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <imgui.h>

namespace ui {

namespace {

constexpr float kSwatch = 16;
constexpr std::array<unsigned, 10> kThemeColours{0xFFFFFF, 0x000000, 0xE7E6E6, 0x44546A, 0x4472C4,
                                                 0xED7D31, 0xA5A5A5, 0xFFC000, 0x5B9BD5, 0x70AD47};
constexpr std::array<float, 5> kShades{0.8F, 0.6F, 0.4F, -0.25F, -0.5F};  // lighter above 0, darker below
constexpr std::array<unsigned, 10> kStandardColours{0xC00000, 0xFF0000, 0xFFC000, 0xFFFF00, 0x92D050,
                                                    0x00B050, 0x00B0F0, 0x0070C0, 0x002060, 0x7030A0};

unsigned shaded(unsigned rgb, float shade) {
    unsigned result = 0;
    for (int shift = 16; shift >= 0; shift -= 8) {
        const float channel = static_cast<float>((rgb >> shift) & 0xFF);
        const float value = shade > 0 ? channel + (255 - channel) * shade : channel * (1 + shade);
        result |= static_cast<unsigned>(value + 0.5F) << shift;
    }
    return result;
}

ImU32 im_colour(unsigned rgb) { return IM_COL32((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF, 255); }

std::string hex(unsigned rgb) {
    std::array<char, 8> text{};
    std::snprintf(text.data(), text.size(), "%06X", rgb & 0xFFFFFF);
    return text.data();
}

std::optional<unsigned> parsed(std::string_view text) {
    if (text.size() != 6) return std::nullopt;
    unsigned value = 0;
    for (const char c : text) {
        if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
        value = value * 16 + static_cast<unsigned>(std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                                                                                              : std::toupper(c) - 'A' + 10);
    }
    return value;
}

bool swatch(unsigned rgb, int id) {
    ImGui::PushID(id);
    const ImVec2 at = ImGui::GetCursorScreenPos();
    const bool clicked = ImGui::InvisibleButton("##swatch", {kSwatch, kSwatch});
    ImDrawList& painter = *ImGui::GetWindowDrawList();
    painter.AddRectFilled(at, {at.x + kSwatch, at.y + kSwatch}, im_colour(rgb));
    painter.AddRect(at, {at.x + kSwatch, at.y + kSwatch}, ImGui::IsItemHovered() ? kTitleText : kPanelStroke);
    if (ImGui::IsItemHovered()) ImGui::SetTooltip("%s", hex(rgb).c_str());
    ImGui::PopID();
    return clicked;
}

std::optional<unsigned> swatch_row(const auto& colours, int first_id, float shade) {
    std::optional<unsigned> chosen;
    for (std::size_t i = 0; i < colours.size(); ++i) {
        if (i > 0) ImGui::SameLine(0, 2);
        const unsigned rgb = shaded(colours[i], shade);
        if (swatch(rgb, first_id + static_cast<int>(i))) chosen = rgb;
    }
    return chosen;
}

}  // namespace

bool colour_palette(std::string_view id, std::optional<std::string>& colour, std::string_view none_label) {
    ImGui::PushID(id.data(), id.data() + id.size());
    const std::optional<unsigned> current = colour ? parsed(*colour) : std::nullopt;
    const std::string shown = current ? hex(*current) : std::string(none_label);
    if (current) {
        const ImVec2 at = ImGui::GetCursorScreenPos();
        ImGui::Dummy({kSwatch, ImGui::GetFrameHeight()});
        const float top = at.y + (ImGui::GetFrameHeight() - kSwatch) / 2;
        ImGui::GetWindowDrawList()->AddRectFilled({at.x, top}, {at.x + kSwatch, top + kSwatch}, im_colour(*current));
        ImGui::SameLine();
    }
    if (ImGui::Button((shown + "##colour").c_str())) ImGui::OpenPopup("##palette");
    std::optional<std::optional<std::string>> chosen;
    if (ImGui::BeginPopup("##palette")) {
        if (ImGui::Selectable(std::string(none_label).c_str())) chosen = std::optional<std::string>();
        if (const auto rgb = swatch_row(kThemeColours, 0, 0)) chosen = hex(*rgb);
        for (std::size_t row = 0; row < kShades.size(); ++row)
            if (const auto rgb = swatch_row(kThemeColours, 100 * static_cast<int>(row + 1), kShades[row]))
                chosen = hex(*rgb);
        ImGui::Separator();
        if (const auto rgb = swatch_row(kStandardColours, 1000, 0)) chosen = hex(*rgb);
        std::array<char, 8> custom{};
        const std::string start = current ? hex(*current) : "";
        std::copy(start.begin(), start.end(), custom.begin());
        ImGui::SetNextItemWidth(80);
        if (ImGui::InputText("##custom", custom.data(), 7, ImGuiInputTextFlags_CharsHexadecimal |
                                                               ImGuiInputTextFlags_EnterReturnsTrue))
            if (const auto rgb = parsed(custom.data())) chosen = hex(*rgb);
        if (chosen) ImGui::CloseCurrentPopup();
        ImGui::EndPopup();
    }
    ImGui::PopID();
    if (!chosen || *chosen == colour) return false;
    colour = *chosen;
    return true;
}

}  // namespace ui
