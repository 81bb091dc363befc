#pragma once
// The ribbon as constant records: tabs, their groups, the groups' controls, and the menu
// items and colour swatches of some controls. The tables are compiled in and never
// change; everything that draws or runs the ribbon reads them from ribbon_tabs().

#include "voru/commands/command_ids.hpp"

#include <cstdint>
#include <span>
#include <string_view>

namespace voru {

// When a tab is listed on the tab bar.
enum class TabContext : std::uint8_t {
    Always,
    InTable,  // the caret is in a table
    PictureSelected,  // a drawing without a text box is selected
    TextBoxSelected,  // the selected drawing is a text box
    OutlineView,
    ReadingRoom,
    Custom,  // never
};

// How a control is drawn and sized.
enum class ControlLook : std::uint32_t {
    IconOnly,  // a square icon button
    IconLabel,  // the icon, then the label
    IconArrow,  // the icon, then a small drop-down arrow
    TextOnly,  // the label alone
    FixedWidth,  // a box of the record's width
};

// What a click on a control does.
enum class ControlKind : std::uint8_t {
    Button,  // runs its command
    Toggle,  // runs its command, which has an on/off state
    SplitButton,  // a main part that runs the command, an arrow that opens the menu
    MenuButton,  // opens the menu
    ColourPicker,  // a main part that runs the command, an arrow that opens the swatches
    Gallery,  // a value box that opens a gallery list
    ValueBox,  // a value box without an action
};

// An empty command: the drop-down runs the item by its control and position.
struct MenuItem {
    std::string_view label;
    CommandId command;
};

struct ColourSwatch {
    std::string_view value;  // written into the document; empty for no colour
    std::string_view name;  // the tooltip
    std::string_view swatch;  // "#RRGGBB" or "transparent"
};

struct RibbonControl {
    std::string_view label;  // also the accessible name, and what recognises controls without a command
    std::string_view tooltip;  // placeholders in braces are shown as they stand
    CommandId command;
    ControlKind kind = ControlKind::Button;
    ControlLook look = ControlLook::IconOnly;
    float width = 0;  // pixels, for the look FixedWidth only
    std::string_view icon;  // an icon name, "glyph:" and a short text, or empty
    std::string_view shortcut;  // for the tooltip when no default shortcut row carries the command
    std::uint8_t row = 1;  // 1 or 2
    std::span<const MenuItem> items{};
    std::span<const ColourSwatch> colours{};  // for ColourPicker only
};

struct RibbonGroup {
    std::string_view name;
    std::string_view launcher_tooltip;  // empty: no launcher
    CommandId launcher_command;  // may be empty even with a tooltip
    std::span<const RibbonControl> controls;
};

struct RibbonTab {
    std::string_view name;  // also how RibbonState names the current tab
    std::span<const RibbonGroup> groups;
    TabContext context = TabContext::Always;
    bool contextual = false;  // exactly the tabs whose context is not Always
};

// The 16 tabs in display order.
std::span<const RibbonTab> ribbon_tabs();

}  // namespace voru
