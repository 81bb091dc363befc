#pragma once
// Tables of figures at the caret: a table listing the captions of one label (a SEQ
// identifier such as Figure or Table, in any case), and rebuilding every table of
// figures. Page numbers come from the caller, one per body block, as the print
// layout numbers them.

#include "voru/editor/core/editor.hpp"
#include "voru/layout/session/layout_session.hpp"

#include <cstdint>
#include <span>
#include <string_view>

namespace voru {

// Inserts a table of figures for the label before the caret's block (the table's
// block when the caret is in a cell, the first block without a caret), giving its
// captions bookmarks, as one undo step. Without captions it shows a placeholder
// until it is rebuilt.
void insert_table_of_figures(Editor& editor, std::string_view label, std::span<const std::uint32_t> pages);

// Rebuilds every table of figures of the body, as one undo step; an entry whose
// caption has no page number keeps the page its old entry showed.
void update_tables_of_figures(Editor& editor, std::span<const std::uint32_t> pages);

// The same with the page numbers of the print layout.
void insert_table_of_figures(Editor& editor, std::string_view label, LayoutSession& session);
void update_tables_of_figures(Editor& editor, LayoutSession& session);

}  // namespace voru
