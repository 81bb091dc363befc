#pragma once
// The on/off run formats that formatting commands switch and selection queries test,
// and the run-formatting edits those commands make.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace docx {

// Each toggle has a fixed code, 0 to 6.
enum class RunToggle : std::uint8_t {
    Bold = 0,
    Italic = 1,
    Underline = 2,
    DoubleUnderline = 3,
    Strike = 4,
    Superscript = 5,
    Subscript = 6,
};

// One run-formatting edit. apply_run_format (docx/format/run_format.hpp) carries it
// out on a character range; the editor also keeps a list of them as formatting for
// the next typed text.
struct RunFormatChange {
    // Switches a toggle on or off.
    struct Toggle {
        RunToggle toggle;
        bool on;
    };
    // A font size in points.
    struct Size {
        float points;
    };
    // Six hexadecimal digits (leading "#" allowed) or "auto"; none removes the colour.
    struct Colour {
        std::optional<std::string> value;
    };
    // A highlight name such as "yellow" or "darkGray"; none removes the highlight.
    struct Highlight {
        std::optional<std::string> name;
    };
    // A font name as the user sees it (not escaped).
    struct Font {
        std::string name;
    };
    // Any w:rPr child by name (such as "w:caps") with its whole element text; none
    // removes the child.
    struct Property {
        std::string name;
        std::optional<std::string> element;
    };

    std::variant<Toggle, Size, Colour, Highlight, Font, Property> change;
};

}  // namespace docx
