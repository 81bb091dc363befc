#pragma once
// The interface's look as one table: the visual theme of every widget state, the general
// colours and sizes, and the named text styles. `apply_ui_style` installs what ImGui has a
// setting for; the rest (shadows, panel fill, link and warning colours) is read from here by
// the widgets that draw them.

#include <cstdint>
#include <optional>

namespace ui {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
    bool operator==(const Rgba&) const = default;
};

struct StrokeStyle {
    float width = 0;  // points; 0 draws nothing
    Rgb colour;
};

struct WidgetVisuals {
    Rgb bg_fill;  // also the weak background fill of buttons
    StrokeStyle bg_stroke;
    StrokeStyle fg_stroke;  // text and icons of the widget
    float corner_radius = 8;
    float expansion = 0;
};

struct Shadow {
    float offset_x = 0, offset_y = 0, blur = 0, spread = 0;
    Rgba colour;
};

struct TextCursorStyle {
    StrokeStyle stroke;
    float blink_on_seconds = 0.5F;
    float blink_off_seconds = 0.5F;
    bool preview = false;
};

struct UiTheme {
    WidgetVisuals noninteractive, inactive, hovered, active, open;
    bool dark_mode = false;
    Rgb text;  // overrides the widgets' foreground colour for text
    Rgb selection_bg;
    StrokeStyle selection_stroke;
    Rgb hyperlink;
    Rgba faint_bg;  // additive
    Rgb extreme_bg;  // inside text fields and scroll tracks
    Rgb code_bg;
    Rgb warning;
    Rgb error;
    float window_corner_radius = 8;
    Rgb window_fill;
    StrokeStyle window_stroke;
    Shadow window_shadow;
    float menu_corner_radius = 8;
    Rgb panel_fill;
    Shadow popup_shadow;
    float resize_corner_size = 12;
    TextCursorStyle text_cursor;
    float tooltip_delay_seconds = 0;
    float tooltip_grace_seconds = 0;
    bool tooltips_follow_pointer = true;
};

inline constexpr Rgb kBlack{0, 0, 0};

inline constexpr UiTheme kUiTheme{
    .noninteractive = {{248, 248, 248}, {1, {0xE2, 0xE8, 0xF0}}, {1, {80, 80, 80}}, 8, 0},
    .inactive = {{230, 230, 230}, {0, {}}, {1, {60, 60, 60}}, 8, 0},
    .hovered = {{220, 220, 220}, {1, {105, 105, 105}}, {1.5F, kBlack}, 8, 0},
    .active = {{165, 165, 165}, {1, kBlack}, {2, kBlack}, 8, 0},
    .open = {{220, 220, 220}, {1, {160, 160, 160}}, {1, kBlack}, 8, 0},
    .dark_mode = false,
    .text = {15, 23, 42},
    .selection_bg = {199, 210, 254},
    .selection_stroke = {1, {0x4F, 0x46, 0xE5}},
    .hyperlink = {0x4F, 0x46, 0xE5},
    .faint_bg = {5, 5, 5, 0},
    .extreme_bg = {255, 255, 255},
    .code_bg = {230, 230, 230},
    .warning = {255, 100, 0},
    .error = {255, 0, 0},
    .window_corner_radius = 8,
    .window_fill = {255, 255, 255},
    .window_stroke = {1, {190, 190, 190}},
    .window_shadow = {10, 20, 15, 0, {0, 0, 0, 25}},
    .menu_corner_radius = 8,
    .panel_fill = {248, 250, 252},
    .popup_shadow = {6, 10, 8, 0, {0, 0, 0, 25}},
    .resize_corner_size = 12,
    .text_cursor = {{2, {0, 83, 125}}, 0.5F, 0.5F, false},
};

// The named text styles; a label without a size uses Body.
enum class TextStyle : std::uint8_t { Small, Body, Button, Heading, Monospace };

struct TextStyleFont {
    TextStyle style;
    const char* family;  // a family of the font definitions
    float size;  // points
};

inline constexpr TextStyleFont kTextStyles[] = {
    {TextStyle::Small, "proportional", 9},   {TextStyle::Body, "proportional", 13},
    {TextStyle::Button, "proportional", 13}, {TextStyle::Heading, "proportional", 18},
    {TextStyle::Monospace, "monospace", 13},
};

const TextStyleFont& text_style_font(TextStyle style);

}  // namespace ui
