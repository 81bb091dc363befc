#pragma once
// The ribbon strip: the groups of the current tab side by side, each with its controls in
// one or two rows, its name underneath, its dialog launcher at the name's right end and a
// thin line before the next group. The document's chrome draws it every frame in a row
// that scrolls sideways, with the wheel too, when the strip is wider than the window.

#include "platform/text_system.hpp"
#include "voru/editor/core/editor.hpp"
#include "voru/ribbon/executor/button_executor.hpp"
#include "voru/ribbon/controls/ribbon_control.hpp"
#include "voru/ribbon/model/ribbon_records.hpp"
#include "voru/ribbon/model/ribbon_rows.hpp"
#include "voru/ribbon/model/ribbon_state.hpp"
#include "voru/view/view_settings.hpp"

#include <imgui.h>
#include <optional>
#include <string_view>
#include <vector>

namespace voru {

// A group's height: a space of 4, the body of 66 that holds the rows, the name band of 18.
inline constexpr float kRibbonGroupHeight = 4 + 66 + 18;
// The strip's row: a group and, under it, the room of a thin scroll bar, kept on every tab.
inline constexpr float kRibbonScrollbarSize = 8;
inline constexpr float kRibbonStripHeight = kRibbonGroupHeight + kRibbonScrollbarSize;

// What the strip draws with. A control that was clicked is reported in `click`, for the
// caller to run.
struct RibbonStripContext {
    RibbonState& state;
    Editor& editor;
    const ViewSettings& view;
    platform::TextSystem& text;
    std::optional<ControlClick>& click;
    const CommandChord& chord;
    // What the controls' drop-down menus, the galleries and the groups' launchers act on;
    // without it no menu opens and a launcher does nothing.
    const ButtonTarget* target = nullptr;
};

// Where the strip drew each group this frame, in screen pixels.
struct StripGroup {
    std::string_view name;
    ImVec2 min, max;
    ImVec2 name_min, name_max;  // the name band
};

struct StripLayout {
    std::vector<StripGroup> groups;
    float width = 0;  // from the strip's left edge to the last group's right edge
};

// The tab's groups, left to right, from the cursor.
StripLayout ribbon_strip(std::span<const RibbonGroup> groups, RibbonStripContext& context);

struct EditorFacts;

// One row of a group's controls, left to right, each in its state of the frame; says
// whether a control acted.
bool ribbon_control_row(const RibbonRow& row, RibbonStripContext& context, const EditorFacts& facts);

// The strip of `tab` in a horizontally scrolling area `width` wide, which the plain wheel
// scrolls too and which keeps each tab's scroll apart; nothing while the ribbon is
// collapsed, unless it is shown temporarily.
std::optional<StripLayout> ribbon_strip_row(const RibbonTab& tab, RibbonStripContext& context, float width);

}  // namespace voru
