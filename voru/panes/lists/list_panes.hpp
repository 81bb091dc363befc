#pragma once
// The bodies of the list panes: Customise list (with the controls of one level) and
// Define a list.

#include "docx/lists/lists.hpp"
#include "voru/panes/lists/list_panes_state.hpp"
#include "voru/panes/pane_context.hpp"

#include <cstddef>
#include <span>
#include <string>
#include <vector>

namespace voru {

// A paragraph style offered by "Link level to style".
struct ParagraphStyleChoice {
    std::string id;  // plain text
    std::string name;
};

// The document's paragraph styles in style-list order.
std::vector<ParagraphStyleChoice> paragraph_style_choices(const Editor& editor);

// The controls of level `index` of the working copy, editing it in place.
void list_level_settings(docx::LevelSpec& level, std::size_t index, std::span<const ParagraphStyleChoice> styles);

void customise_list_pane(PaneContext& context, ListPanesState& state);
void define_list_pane(PaneContext& context, ListPanesState& state);

}  // namespace voru
