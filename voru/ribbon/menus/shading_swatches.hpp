#pragma once
// The body of a ribbon control's drop-down: for a colour picker its colours as round
// swatches with a row for its empty choice, the pick carried out by the control's
// command; for any other control its menu.

#include "voru/ribbon/executor/button_executor.hpp"
#include "voru/ribbon/model/ribbon_records.hpp"

#include <span>
#include <string_view>

namespace voru {

struct SwatchDropdown {
    bool& done;  // set (never cleared) when the drop-down acted
    const RibbonControl& control;
    const ButtonTarget& target;
};

// Draws the open drop-down's body; a pick closes the popup.
void shading_swatches(const SwatchDropdown& dropdown);

// The swatches with a value, five to a row, the one equal to `current` outlined dark;
// the one clicked, if any.
const ColourSwatch* swatch_grid(std::span<const ColourSwatch> swatches, std::string_view current);

// Carries out the pick of `swatch` from the colour picker `control`.
void run_colour_pick(const ButtonTarget& target, const RibbonControl& control, const ColourSwatch& swatch);

}  // namespace voru
