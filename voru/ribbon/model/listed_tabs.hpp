#pragma once
// Which tabs the tab bar lists: a tab with groups whose context holds for the open
// document. Only a listed tab can be the current one.

#include "voru/editor/core/editor.hpp"
#include "voru/ribbon/model/ribbon_records.hpp"
#include "voru/ribbon/model/ribbon_state.hpp"
#include "voru/view/view_settings.hpp"

#include <ranges>

namespace voru {

// What the tab contexts depend on, read from the Editor once per frame.
struct TabConditions {
    bool caret_in_table = false;
    bool picture_selected = false;  // a drawing without a text box
    bool text_box_selected = false;
    bool outline_view = false;
    bool reading_room = false;
};

TabConditions tab_conditions(const Editor& editor, const ViewSettings& view);

bool tab_is_listed(const RibbonTab& tab, const TabConditions& conditions);

// The listed tabs in display order, found one by one as the caller walks them.
inline auto listed_tabs(TabConditions conditions) {
    return ribbon_tabs() |
           std::views::filter([conditions](const RibbonTab& tab) { return tab_is_listed(tab, conditions); });
}

// The tab of that name, or null.
const RibbonTab* find_tab(std::string_view name);

// Makes "Home" the current tab when the current one is not listed; returns the current
// tab's records.
const RibbonTab& keep_current_tab_listed(RibbonState& state, const TabConditions& conditions);

}  // namespace voru
