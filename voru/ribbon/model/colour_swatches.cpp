/*
 * Holds the colours the pickers offer as constant tables and turns a stored value back into a
 * colour to paint. The value is what a pick writes and remembers, while the third field serves
 * display alone. The header's extern declarations give these const arrays external linkage, and
 * their sizes must agree with the ones here. Position matters too, since the grids follow this
 * order.
 */
#include "voru/ribbon/model/colour_swatches.hpp"

#include "voru/layout/text/text_formats.hpp"

namespace voru {

// Value, name, swatch; the no-colour swatch has an empty value.
constinit const ColourSwatch kHighlightSwatches[16] = {
    {"yellow", "Yellow", "#FFFF00"},
    {"green", "Bright green", "#00FF00"},
    {"cyan", "Turquoise", "#00FFFF"},
    {"magenta", "Pink", "#FF00FF"},
    {"blue", "Blue", "#0000FF"},
    {"red", "Red", "#FF0000"},
    {"darkBlue", "Dark blue", "#000080"},
    {"darkCyan", "Teal", "#008080"},
    {"darkGreen", "Green", "#008000"},
    {"darkMagenta", "Violet", "#800080"},
    {"darkRed", "Dark red", "#800000"},
    {"darkYellow", "Dark yellow", "#808000"},
    {"darkGray", "Grey 50%", "#808080"},
    {"lightGray", "Grey 25%", "#C0C0C0"},
    {"black", "Black", "#000000"},
    {"", "No highlight", "transparent"},
};

// Values are bare hex digits, as w:color takes them, unlike the named highlight colours.
// "Automatic" has an empty value but a black swatch.
constinit const ColourSwatch kFontColourSwatches[10] = {
    {"000000", "#000000", "#000000"},
    {"C00000", "#C00000", "#C00000"},
    {"FF0000", "#FF0000", "#FF0000"},
    {"FFC000", "#FFC000", "#FFC000"},
    {"00B050", "#00B050", "#00B050"},
    {"0070C0", "#0070C0", "#0070C0"},
    {"002060", "#002060", "#002060"},
    {"7030A0", "#7030A0", "#7030A0"},
    {"7F7F7F", "#7F7F7F", "#7F7F7F"},
    {"", "Automatic", "#000000"},
};

// Names belong to their own list: "Yellow" is FFFF00 here and "yellow" among the highlights.
constinit const ColourSwatch kParagraphShadingSwatches[10] = {
    {"FFFF00", "Yellow", "#FFFF00"},
    {"D9D9D9", "Grey 15%", "#D9D9D9"},
    {"BFBFBF", "Grey 25%", "#BFBFBF"},
    {"DEEAF6", "Light blue", "#DEEAF6"},
    {"E2EFD9", "Light green", "#E2EFD9"},
    {"FBE4D5", "Light orange", "#FBE4D5"},
    {"FFF2CC", "Light gold", "#FFF2CC"},
    {"EDEDED", "Grey 5%", "#EDEDED"},
    {"D0CECE", "#D0CECE", "#D0CECE"},
    {"", "No colour", "transparent"},
};

// The empty choice comes first here, so it has index 0.
constinit const ColourSwatch kPageColourSwatches[10] = {
    {"", "No colour", "transparent"},
    {"FFFFFF", "White", "#FFFFFF"},
    {"FFF2CC", "Light gold", "#FFF2CC"},
    {"FBE4D5", "Light orange", "#FBE4D5"},
    {"E2EFD9", "Light green", "#E2EFD9"},
    {"DEEAF6", "Light blue", "#DEEAF6"},
    {"EDEDED", "Light grey", "#EDEDED"},
    {"FFFF99", "Pale yellow", "#FFFF99"},
    {"CCFFFF", "Pale turquoise", "#CCFFFF"},
    {"FFCCFF", "Pale pink", "#FFCCFF"},
};

// Most names are the value with a "#" in front, so "#D9D9D9" is picked and D9D9D9 is written.
constinit const ColourSwatch kTableShadingSwatches[11] = {
    {"FFFFFF", "#FFFFFF", "#FFFFFF"},
    {"F2F2F2", "#F2F2F2", "#F2F2F2"},
    {"D9D9D9", "#D9D9D9", "#D9D9D9"},
    {"BFBFBF", "#BFBFBF", "#BFBFBF"},
    {"D9E2F3", "#D9E2F3", "#D9E2F3"},
    {"DEEAF6", "#DEEAF6", "#DEEAF6"},
    {"E2EFD9", "#E2EFD9", "#E2EFD9"},
    {"FFF2CC", "#FFF2CC", "#FFF2CC"},
    {"FBE4D5", "#FBE4D5", "#FBE4D5"},
    {"EDEDED", "#EDEDED", "#EDEDED"},
    {"", "No colour", "transparent"},
};

// "Automatic" and "000000" look alike; their values alone tell them apart.
constinit const ColourSwatch kPenColourSwatches[7] = {
    {"", "Automatic", "#000000"},
    {"000000", "#000000", "#000000"},
    {"7F7F7F", "#7F7F7F", "#7F7F7F"},
    {"1F4E79", "#1F4E79", "#1F4E79"},
    {"4472C4", "#4472C4", "#4472C4"},
    {"C00000", "#C00000", "#C00000"},
    {"00B050", "#00B050", "#00B050"},
};

// Compares exactly, case included: "cyan" among the highlights gives #00FFFF, "Cyan" gives none.
std::optional<platform::Rgba> swatch_colour(std::span<const ColourSwatch> swatches, std::string_view value) {
    for (const ColourSwatch& swatch : swatches)
        if (swatch.value == value) return hex_to_colour(swatch.swatch);
    return std::nullopt;
}

}  // namespace voru
