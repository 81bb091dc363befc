#pragma once
// The bodies of the Mail merge, Envelopes and Labels panes, and the pieces of the Mail
// merge pane that others reuse.

#include "voru/panes/mailmerge/merge_pane_state.hpp"
#include "voru/panes/pane_context.hpp"

#include <cstdint>
#include <span>
#include <string>

namespace voru {

void mail_merge_pane(PaneContext& context, MergePaneState& state);
void envelopes_pane(PaneContext& context, MergePaneState& state);
void labels_pane(PaneContext& context, MergePaneState& state);

// A combo box of the headings, showing the chosen heading or "Choose"; picking one
// chooses it.
void column_picker(const char* id, std::span<const std::string> headings, std::string& chosen);

// The "Sort by" and "Only where" rows of the recipient list editor.
void recipient_sort_row(Editor& editor, std::string& sort_column);
void recipient_filter_row(Editor& editor, std::string& filter_column, std::string& filter_value);
// The finder of the preview section: the next row holding the text, from the top again
// when none follows, becomes the previewed row.
void recipient_finder(Editor& editor, std::string& find_text);

// The popup rows of the Envelopes and Labels panes' choices.
void envelope_size_menu(std::uint8_t& choice);
void label_product_menu(std::uint8_t& choice);

}  // namespace voru
