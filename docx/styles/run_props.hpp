#pragma once
// The effective formatting of a run as plain values, built by laying w:rPr texts over
// each other (see style_resolution.hpp for the order).

#include <optional>
#include <string>
#include <string_view>

namespace docx {

struct RunProps {
    std::optional<std::string> colour{};  // w:color as written; none is automatic
    std::optional<std::string> highlight{};  // w:highlight as written
    std::optional<std::string> font{};  // w:rFonts w:ascii as written (not unescaped)
    float size = 10.0F;  // points
    float spacing = 0.0F;  // points between characters; negative condenses
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool double_underline = false;
    bool strike = false;
    bool superscript = false;
    bool subscript = false;
    bool caps = false;
    bool small_caps = false;
    bool vanish = false;
    bool double_strike = false;

    // Overlays one w:rPr element text: what it mentions replaces the current value,
    // what it does not mention stays. Sizes are clamped to the ranges in numbers.hpp.
    //
    // On/off properties (w:b, w:i, ...) take the value of the last layer that names
    // them. The file format would let two style layers that both switch a toggle on
    // cancel out; that is deliberately not done, so that what formatting commands
    // write (w:b, or w:b w:val="0" over a bold style) is exactly what shows.
    void apply_rpr(std::string_view rpr);

    bool operator==(const RunProps&) const = default;
};

}  // namespace docx
