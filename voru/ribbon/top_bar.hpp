#pragma once
// The top bar: the row above the ribbon with the tab headers at the left and the quick
// commands at the right (collapse or show the ribbon, Save, Redo, Undo several, Undo,
// Full screen, Search commands and the AutoSave switch). It switches the tab itself,
// folds the ribbon with the same command as the keyboard, undoes and redoes itself, asks
// the window for full screen, and leaves Save and Search commands to the shell as
// requests.

#include "platform/text_system.hpp"
#include "platform/window.hpp"
#include "voru/commands/requests/ui_request.hpp"
#include "voru/editor/core/editor.hpp"
#include "voru/layout/session/layout_session.hpp"
#include "voru/ribbon/model/listed_tabs.hpp"
#include "voru/ribbon/model/ribbon_state.hpp"
#include "voru/view/view_settings.hpp"

#include <imgui.h>
#include <string>
#include <string_view>
#include <vector>

namespace voru {

// The row's height.
inline constexpr float kTopBarHeight = 36;

struct TopBarContext {
    RibbonState& ribbon;
    Editor& editor;
    platform::TextSystem& text;
    UiRequests& requests;
    LayoutSession& layout;  // what the commands it runs lay out with
    ViewSettings& view;
    platform::WindowFrame& window;
    TabConditions tabs;  // which tabs have headers
};

// Where the bar drew each tab header (by the tab's name), each quick command (by its
// tooltip) and, while it is open, each row of the Undo several menu (by its text).
struct TopBarItem {
    std::string name;
    ImVec2 min, max;
};
using TopBarLayout = std::vector<TopBarItem>;

// The row, `width` wide, at the cursor.
TopBarLayout top_bar(TopBarContext& context, float width);

// A 32 by 32 icon button of the bar; clicked only while enabled, hovered either way.
bool icon_button(platform::TextSystem& text, std::string_view icon, std::string_view tooltip, bool enabled);

}  // namespace voru
