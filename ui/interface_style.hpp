#pragma once
// The interface fonts and style, installed once per GUI context at start-up.

#include "platform/font_definitions.hpp"

#include <filesystem>
#include <span>

namespace platform {
class GuiContext;
}

namespace ui {

// Where the system's Arial is looked for, in order.
extern const std::filesystem::path kArialPaths[4];

// The context's default definitions with the first readable Arial of `paths` as the font
// "arial", first in the proportional family. Files that cannot be read, or do not hold a
// font, are passed over without a message.
platform::FontDefinitions ui_font_definitions(std::span<const std::filesystem::path> paths);
platform::FontDefinitions ui_font_definitions();

// Installs the interface fonts (with one atlas face per text style) and the theme of
// kUiTheme, and turns on the blinking text cursor.
void apply_ui_style(platform::GuiContext& context);
// The same with the Arial paths given, for tests.
void apply_ui_style(platform::GuiContext& context, std::span<const std::filesystem::path> arial_paths);

}  // namespace ui
