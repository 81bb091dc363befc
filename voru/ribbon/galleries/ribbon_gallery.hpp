#pragma once
// The lists the Font, Font size and Style value boxes open: one row per font, size or
// paragraph style, the box's current value ticked; a chosen row runs the box's command
// with the row's font name, size or style id and closes the list.

#include "voru/ribbon/executor/button_executor.hpp"
#include "voru/ribbon/model/ribbon_records.hpp"

#include <optional>
#include <string_view>

namespace voru {

// The body of an open gallery popup: 200 px wide, its rows in a scroll area at most
// 320 px high. Sets `acted` when a row was chosen.
void ribbon_gallery_popup(bool& acted, const ButtonTarget& target, const RibbonControl& control,
                          std::optional<std::string_view> value);

// The rows of the gallery of the control's command, and the effect of the row chosen;
// nothing for a command that has no gallery here.
void ribbon_gallery_items(bool& acted, const ButtonTarget& target, const RibbonControl& control,
                          std::optional<std::string_view> value);

}  // namespace voru
