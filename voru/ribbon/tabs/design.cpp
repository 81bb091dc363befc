// The Design tab.
#include "voru/ribbon/tabs/ribbon_tab_records.hpp"
#include "voru/ribbon/model/colour_swatches.hpp"

namespace voru {

namespace {

using enum ControlKind;
using enum ControlLook;

constexpr MenuItem kWatermarkItems[] = {
    {"CONFIDENTIAL", ""},
    {"DO NOT COPY", ""},
    {"DRAFT", ""},
    {"SAMPLE", ""},
    {"URGENT", ""},
    {"ASAP", ""},
    {"Custom watermark", ""},
    {"Remove watermark", ""},
};

// Label, tooltip, command, kind, look, width, icon, shortcut text, row, menu items, swatches.
constexpr RibbonControl kPageBackgroundControls[] = {
    {"Watermark", "Watermark", "design.watermark", MenuButton, IconLabel, 0, "Stamp", "", 1, kWatermarkItems},
    {"Page colour", "Page colour", "design.pageColor", ColourPicker, IconOnly, 0, "PaintBucket", "", 1, {}, kPageColourSwatches},
    {"Page borders", "Page borders", "design.pageBorders", Toggle, IconLabel, 0, "SquareHalf", "", 1},
};

// Name, launcher tooltip, launcher command, controls.
constexpr RibbonGroup kGroups[] = {
    {"Page background", "", "", kPageBackgroundControls},
};

}  // namespace

constinit const RibbonTab kDesignTab{"Design", kGroups, TabContext::Always, false};

}  // namespace voru
