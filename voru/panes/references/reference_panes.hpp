#pragma once
// The bodies of the Bookmark, Footnotes and endnotes, Cross-reference, Insert
// caption, Mark index entry, Mark citation and Citations and sources panes.

#include "voru/panes/pane_context.hpp"

namespace voru {

void bookmark_pane(PaneContext& context);
void notes_pane(PaneContext& context);
void cross_reference_pane(PaneContext& context);
void caption_pane(PaneContext& context);
void index_entry_pane(PaneContext& context);
void citation_pane(PaneContext& context);
void sources_pane(PaneContext& context);

}  // namespace voru
