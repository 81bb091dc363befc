/*
 * Decides which ribbon tabs apply to the current selection and view, and keeps the current tab
 * among them. tab_conditions turns the editor and view into flags, tab_is_listed tests one tab's
 * records against those flags, and keep_current_tab_listed applies that test to the tab
 * RibbonState names.
 */
#include "voru/ribbon/model/listed_tabs.hpp"

#include "voru/editor/objects/picture_commands.hpp"

#include <cassert>

namespace voru {

TabConditions tab_conditions(const Editor& editor, const ViewSettings& view) {
    // Worked out first because a text box must not count as a picture too: the two flags are never
    // both true.
    const bool text_box = text_box_at_caret(editor).has_value();
    return {.caret_in_table = editor.selection() && editor.selection()->focus.cell.has_value(),
            .picture_selected = !text_box && selected_picture(editor).has_value(),
            .text_box_selected = text_box,
            .outline_view = view.view_mode == ViewMode::Outline,
            .reading_room = view.reading_room.has_value()};
}

bool tab_is_listed(const RibbonTab& tab, const TabConditions& conditions) {
    if (tab.groups.empty()) return false;
    switch (tab.context) {
        case TabContext::Always: return true;
        case TabContext::InTable: return conditions.caret_in_table;
        case TabContext::PictureSelected: return conditions.picture_selected;
        case TabContext::TextBoxSelected: return conditions.text_box_selected;
        case TabContext::OutlineView: return conditions.outline_view;
        case TabContext::ReadingRoom: return conditions.reading_room;
        case TabContext::Custom: return false;
    }
    return false;
}

const RibbonTab* find_tab(std::string_view name) {
    for (const RibbonTab& tab : ribbon_tabs())
        if (tab.name == name) return &tab;
    return nullptr;
}

const RibbonTab& keep_current_tab_listed(RibbonState& state, const TabConditions& conditions) {
    const RibbonTab* tab = find_tab(state.current_tab);
    // A name that no tab has is treated like an unlisted tab; the state is written only in those
    // two cases.
    if (tab && tab_is_listed(*tab, conditions)) return *tab;
    state.current_tab = "Home";
    const RibbonTab* home = find_tab(state.current_tab);
    assert(home);
    return *home;
}

}  // namespace voru
