#pragma once
// The bodies of the Word count, Symbol and Clipboard panes. None keeps state between
// frames: the counts are made afresh each frame and the clipboard history belongs to
// the open document's Editor.

#include "voru/panes/pane_context.hpp"

#include <string_view>

namespace voru {

// The symbols the Symbol pane offers, in order, separated by single spaces.
inline constexpr std::string_view kPaneSymbols =
    "§ ¶ © ® ™ ° ± × ÷ ½ ¼ ¾ € £ ¥ ¢ ‘ ’ “ ” « » … • · – — √ ∞ ≈ ≠ ≤ ≥ → ← ↑ ↓ ✓ ✗ ☐ ☒ † ‡ µ ¹ ² ³";

void word_count_pane(PaneContext& context);
void symbol_pane(PaneContext& context);
void clipboard_pane(PaneContext& context);

}  // namespace voru
