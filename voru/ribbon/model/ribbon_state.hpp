#pragma once
// What the ribbon keeps between frames. The App owns it and hands it to the ribbon's
// drawing and to the commands that switch tabs or remember a colour.

#include "voru/ribbon/model/label_counts.hpp"
#include "voru/ribbon/model/label_galleys.hpp"

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>

namespace voru {

struct RibbonState {
    std::string current_tab = "Home";  // a tab's name; falls back to "Home" when that tab is not listed
    std::string last_highlight = "yellow";
    std::string last_font_colour = "FF0000";  // RRGGBB
    // By the command of a border button ("para.borders"): the border menu label last chosen.
    std::map<std::string, std::string, std::less<>> border_choices;
    bool collapsed = false;
    bool shown_while_collapsed = false;  // opened from the tab bar over a collapsed ribbon
    std::optional<std::pair<float, float>> picture_size;  // being edited
    bool lock_aspect_ratio = true;  // the picture size fields keep the picture's proportions
    // The next table the insert-table drop-down makes, for as long as the program runs.
    std::size_t insert_table_rows = 2;
    std::size_t insert_table_columns = 3;
    LabelGalleys label_galleys;  // the laid-out texts of the tabs' static labels
    LabelCounts label_counts;  // what the Review tab's labels count, once per revision
};

}  // namespace voru
