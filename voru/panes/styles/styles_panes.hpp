#pragma once
// The Styles pane (the caret's style, a new style, the paragraph and character styles
// to apply and what each style's menu asks) and the Modify style pane (one paragraph
// style's font, size, colour, weight, spacing and alignment, and the document's own
// styles to delete).

#include "voru/panes/pane_context.hpp"
#include "voru/panes/styles/styles_panes_state.hpp"

#include <string>
#include <vector>

namespace voru {

// What a style's menu or the pane's buttons asked for in a frame: "modify", "update",
// "delete" or "inspector", with the style it concerns.
struct StyleAction {
    std::string word;
    std::string style_id;
};

void styles_pane(PaneContext& context, StylesPanesState& state);
void modify_style_pane(PaneContext& context, StylesPanesState& state);

// Carries out an action of the Styles pane.
void carry_out_style_action(PaneContext& context, StylesPanesState& state, const StyleAction& action);

// The paragraph styles the Modify style pane offers to delete: all but the built-in
// Normal, Title, Subtitle and Heading 1 to 3, in style list order (ids).
std::vector<std::string> own_paragraph_styles(const docx::Styles& styles);

}  // namespace voru
