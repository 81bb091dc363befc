#pragma once
// What a ribbon control shows this frame: whether it takes clicks, whether it shows as
// on, the text of a value box, the colour bar under an icon and the border option a
// border button remembers. Worked out afresh every frame from the Editor and the
// RibbonState; the Editor is read once per frame into EditorFacts (editor_facts.hpp),
// the counts in labels once per revision (label_counts.hpp), and each control shows the
// state of the command it is bound to.

#include "platform/text_system.hpp"
#include "voru/commands/editor_facts.hpp"
#include "voru/editor/core/editor.hpp"
#include "voru/ribbon/model/ribbon_records.hpp"
#include "voru/ribbon/model/ribbon_state.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace voru {

struct ControlState {
    bool enabled = false;
    bool checked = false;
    std::optional<std::string> value;  // shown in a value box
    std::optional<platform::Rgba> colour;  // the bar under the icon
    std::optional<std::string> border_option;  // the border menu label last chosen
    // The label as shown: with its placeholder filled, or the value a button shows as its
    // label (the zoom's percentage).
    std::optional<std::string> label;
};

// The view settings and switches are read from `editor` as they stand.
ControlState control_state(const RibbonControl& control, const RibbonState& ribbon, const Editor& editor,
                           const EditorFacts& facts);

// A size for a size box: whole numbers without decimals, others in their shortest form.
std::string format_size_value(float points);

}  // namespace voru
