#pragma once
// One tile of a styles gallery: a strip showing a style's name in the style's own look,
// which asks to apply the style when clicked, with a small "▾" menu for the other things
// done to a style. The tile changes nothing itself; its caller carries out the result.

#include "docx/styles/paragraph_props.hpp"
#include "docx/styles/styles.hpp"
#include "platform/text_system.hpp"
#include "voru/editor/core/editor.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace voru {

struct StyleTileResult {
    bool apply = false;  // the tile was clicked, or Apply chosen in its menu
    std::optional<std::string> request;  // "modify", "update" or "delete"
    bool operator==(const StyleTileResult&) const = default;
};

// How a tile draws its caption for a style ("" for the tile of no style).
struct StyleTileLook {
    float size = 12;  // px
    platform::Rgba colour{15, 23, 42, 255};
    const char* family = "doc";
    bool underline = false;
    float indent = 0;  // px
    docx::ParagraphAlignment alignment = docx::ParagraphAlignment::Left;
    bool operator==(const StyleTileLook&) const = default;
};
StyleTileLook style_tile_look(const docx::Styles& styles, std::string_view style_id);

// A colour text of a style read as a hexadecimal number of at most 32 bits (an optional
// leading "+"), taken as 0xRRGGBB; none for "auto" and any other text.
std::optional<platform::Rgba> style_tile_colour(std::string_view text);

// The tile in the current window, as wide as the room left and 30 px high. `current`
// marks the style in use at the caret; `number_label` (may be empty) goes before the
// name; Delete is offered only when `deletable`.
StyleTileResult style_tile(platform::TextSystem& text, const Editor& editor, std::string_view style_id,
                           std::string_view caption_name, bool current, std::string_view number_label,
                           bool deletable);

}  // namespace voru
