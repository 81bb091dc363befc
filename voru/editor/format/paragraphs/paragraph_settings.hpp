#pragma once
// What the paragraph settings pane writes into every selected paragraph: indents,
// spacing, line spacing and the on/off line and page breaks, as one undo step.

#include "voru/editor/core/editor.hpp"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace voru {

// The five on/off paragraph properties the pane shows, in the order they are written.
inline constexpr std::array<std::string_view, 5> kParagraphFlagElements = {
    "w:widowControl", "w:keepNext", "w:keepLines", "w:pageBreakBefore", "w:contextualSpacing"};

struct ParagraphIndents {
    std::int32_t left = 0;  // twips
    std::int32_t right = 0;
    std::int32_t first_line = 0;  // negative for a hanging indent
};

struct ParagraphSettingsWrite {
    std::optional<ParagraphIndents> indents;  // none keeps the indents
    std::uint32_t before = 0;  // twips
    std::uint32_t after = 0;
    std::optional<float> line;  // a multiple of single lines; none keeps the line spacing
    // Per element of kParagraphFlagElements: the value to write, or none to leave it.
    std::array<std::optional<bool>, 5> flags;
};

// Writes `write` into each selected paragraph; nothing, and no undo step, without a
// selected paragraph or where editing is restricted.
void write_paragraph_settings(Editor& editor, const ParagraphSettingsWrite& write);

}  // namespace voru
