#pragma once
// The bodies of the Bookmark, Footnotes and endnotes, Cross-reference, Insert
// caption, Mark index entry, Mark citation and Citations and sources panes.

#include "voru/panes/pane_context.hpp"
#include "voru/panes/references/reference_panes_state.hpp"

namespace voru {

void bookmark_pane(PaneContext& context, ReferencePanesState& state);
void notes_pane(PaneContext& context, ReferencePanesState& state);
void cross_reference_pane(PaneContext& context, ReferencePanesState& state);
void caption_pane(PaneContext& context, ReferencePanesState& state);
void index_entry_pane(PaneContext& context, ReferencePanesState& state);
void citation_pane(PaneContext& context, ReferencePanesState& state);
void sources_pane(PaneContext& context, ReferencePanesState& state);

}  // namespace voru
