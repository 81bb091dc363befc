/*
 * Turns a run's effective properties and its paragraph's spacing into the format the text layout
 * takes. run_text_format drives it: it clamps the font size in points, picks colour, family and
 * strokes, and scales to pixels with px_per_point. Numbers from the document go through
 * clamp_finite before they are multiplied, so a NaN among them cannot spread into the result. The
 * line height comes from natural_line_height and then rule_line_height, where the paragraph's rule
 * replaces, raises or multiplies it.
 */
#include "voru/layout/text/text_formats.hpp"

#include "docx/xml/numbers.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <utility>

namespace voru {

namespace {

// The most lines an automatic line spacing may ask for (as docx reads it).
constexpr float kMaxLineMultiple = 132.0F;
constexpr float kTextSpacingLineFactor = 1.5F;
constexpr float kTextSpacingLetterFactor = 0.08F;
constexpr float kScriptScale = 0.65F;
constexpr float kSmallCapsScale = 0.8F;
constexpr float kStrikeWidth = 1.0F;
constexpr float kDoubleStrikeWidth = 2.5F;
constexpr float kUnderlineWidth = 1.0F;

constexpr std::pair<std::string_view, platform::Rgba> kHighlights[] = {
    {"red", {255, 0, 0, 255}},          {"magenta", {255, 0, 255, 255}},     {"darkRed", {128, 0, 0, 255}},
    {"green", {0, 255, 0, 255}},        {"black", {0, 0, 0, 255}},           {"yellow", {255, 255, 0, 255}},
    {"darkYellow", {128, 128, 0, 255}}, {"cyan", {0, 255, 255, 255}},        {"blue", {0, 0, 255, 255}},
    {"darkBlue", {0, 0, 128, 255}},     {"darkCyan", {0, 128, 128, 255}},    {"darkGray", {128, 128, 128, 255}},
    {"darkGreen", {0, 128, 0, 255}},    {"lightGray", {192, 192, 192, 255}}, {"darkMagenta", {128, 0, 128, 255}},
};

// `value` within lo..hi, or `fallback` when it is not a number.
float clamp_finite(float value, float lo, float hi, float fallback) {
    // std::clamp alone would hand NaN back, as comparisons with it are false. Infinities do clamp,
    // to lo or hi.
    return std::isnan(value) ? fallback : std::clamp(value, lo, hi);
}

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::uint8_t faded(std::uint8_t channel) {
    // Adding 0.5 before cutting rounds to the nearest: 23 × 0.35 + 0.5 = 8.55 becomes 8.
    const float value = std::trunc(static_cast<float>(channel) * kHiddenTextOpacity + 0.5F);
    return static_cast<std::uint8_t>(std::clamp(value, 0.0F, 255.0F));
}

platform::Rgba faded(platform::Rgba colour) {
    return {faded(colour.r), faded(colour.g), faded(colour.b), faded(colour.a)};
}

platform::Rgba text_colour(const docx::RunProps& run, bool dark_page) {
    // Only an unset colour follows the page; one that is set but does not parse takes the default
    // ink, on a dark page too.
    if (!run.colour) return dark_page ? kDarkPageTextColour : kDefaultTextColour;
    return hex_to_colour(*run.colour).value_or(kDefaultTextColour);
}

}  // namespace

float font_points(const docx::RunProps& run) {
    return clamp_finite(run.size, docx::min_font_size_points, docx::max_font_size_points, docx::RunProps{}.size);
}

float natural_line_height(const LayoutSession& session, float points) {
    float natural = points * px_per_point(session.view) * line_height_factor(session.view);
    if (session.view.text_spacing) natural *= kTextSpacingLineFactor;
    return natural;
}

float rule_line_height(const docx::ParagraphProps& paragraph, float natural, float scale) {
    // Only NaN turns into -1, which stands for no usable height and leaves the natural one. A
    // negative value clamps to 0 and still counts as a height.
    const float line_points = clamp_finite(paragraph.line_points, 0.0F, docx::max_distance_points, -1.0F);
    switch (paragraph.line_rule) {
        case docx::LineRule::Exact:
            return line_points < 0.0F ? natural : line_points * scale;
        case docx::LineRule::AtLeast:
            return line_points < 0.0F ? natural : std::max(natural, line_points * scale);
        default:
            // Here the line value is a multiple, such as 2 for double spacing, and NaN counts as
            // single spacing.
            return natural * clamp_finite(paragraph.line, 0.0F, kMaxLineMultiple, 1.0F);
    }
}

std::optional<platform::Rgba> hex_to_colour(std::string_view text) {
    while (text.starts_with('#')) text.remove_prefix(1);
    if (text.size() != 6) return std::nullopt;
    std::uint8_t channels[3];
    for (std::size_t i = 0; i < 3; ++i) {
        const int high = hex_digit(text[2 * i]);
        const int low = hex_digit(text[2 * i + 1]);
        // Tested before the digits are combined, since a -1 would still give some byte and pass
        // for a colour.
        if (high < 0 || low < 0) return std::nullopt;
        channels[i] = static_cast<std::uint8_t>(high * 16 + low);
    }
    return platform::Rgba{channels[0], channels[1], channels[2], 255};
}

std::optional<platform::Rgba> highlight_colour(std::string_view value) {
    for (const auto& [name, colour] : kHighlights) {
        if (name == value) return colour;
    }
    return std::nullopt;
}

platform::TextFormat run_text_format(const LayoutSession& session, const docx::RunProps& run,
                                     const docx::ParagraphProps& paragraph) {
    const ViewFlags& view = session.view;
    const float scale = px_per_point(view);
    const float points = font_points(run);

    platform::TextFormat format;
    format.colour = text_colour(run, view.dark_page);
    // Has to come before the strokes below copy the colour, so that they fade with the text.
    if (run.vanish) format.colour = faded(format.colour);
    format.family = session.families.of(run.bold, run.italic);
    if (run.highlight) format.background = highlight_colour(*run.highlight).value_or(platform::kTransparent);
    if (run.double_strike) {
        format.strikethrough = {kDoubleStrikeWidth, format.colour};
    } else if (run.strike) {
        format.strikethrough = {kStrikeWidth, format.colour};
    }
    if (run.underline || run.double_underline)
        format.underline = {kUnderlineWidth, format.colour, run.double_underline};

    float size = points * scale;
    // The reductions multiply: a superscript in small capitals ends at 0.65 × 0.8 = 0.52 of the
    // size.
    if (run.superscript || run.subscript) size *= kScriptScale;
    if (run.small_caps && !run.caps) size *= kSmallCapsScale;
    format.size = size;

    // Takes the unreduced points, so superscripts and small capitals keep the line height of
    // full-size text.
    format.line_height = rule_line_height(paragraph, natural_line_height(session, points), scale);

    const float spacing = clamp_finite(run.spacing, -docx::max_distance_points, docx::max_distance_points, 0.0F);
    format.letter_spacing = spacing * scale;
    // Also based on the unreduced points, and added to the run's own spacing: 11 points give 0.88
    // points, about 1.17 pixels at zoom 1.
    if (view.text_spacing) format.letter_spacing += kTextSpacingLetterFactor * points * scale;

    // Superscript wins when both flags are set.
    if (run.superscript) {
        format.valign = platform::VerticalAlign::Top;
    } else if (run.subscript) {
        format.valign = platform::VerticalAlign::Bottom;
    } else {
        format.valign = platform::VerticalAlign::Center;
    }
    format.background_expansion = 1.0F;
    return format;
}

}  // namespace voru
