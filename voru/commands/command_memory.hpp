#pragma once
// What commands remember between runs: the tab the ribbon shows, the last colours and
// border choices the split buttons repeat, and whether the ribbon is collapsed. The
// ribbon's state holds the values; commands reach them through these references.

#include <functional>
#include <map>
#include <string>

namespace voru {

struct CommandMemory {
    std::string& current_tab;  // a tab's name
    std::string& last_highlight;
    std::string& last_font_colour;  // RRGGBB
    // By the command of a border button ("para.borders"): the border menu label last chosen.
    std::map<std::string, std::string, std::less<>>& border_choices;
    bool& collapsed;
    bool& shown_while_collapsed;  // opened from the tab bar over a collapsed ribbon
};

}  // namespace voru
