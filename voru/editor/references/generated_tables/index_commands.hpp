#pragma once
// The index at the caret: marking entries with hidden XE fields, inserting an index
// in a two-column section of its own, and rebuilding every index. Page numbers come
// from the caller, one per body block, as the print layout numbers them.

#include "docx/references/index.hpp"
#include "voru/editor/core/editor.hpp"
#include "voru/layout/session/layout_session.hpp"

#include <cstdint>
#include <span>

namespace voru {

// What the mark-entry dialog asks for: main entry, subentry and cross-reference texts
// (each possibly empty) and the look of the page number.
using IndexEntryMark = docx::IndexMark;

inline constexpr const char* kNoIndexEntries = "There are no index entries. Mark entries first.";

// Marks the entry at the selection's end (in a cell, in that cell's paragraph); with
// `all`, after the first whole-word occurrence of the main entry, case included, in
// every body paragraph outside tables, and says how many were marked. One undo step
// whenever there is a selection; a blank main entry marks nothing.
void mark_index_entry(Editor& editor, const IndexEntryMark& mark, bool all);

// Inserts a two-column index before the caret's block (the table's block when the
// caret is in a cell, the first block without a caret), as one undo step. Without
// marks it shows a placeholder until it is rebuilt.
void insert_index(Editor& editor, std::span<const std::uint32_t> pages);

// Rebuilds every index of the body for its own options, as one undo step.
void update_index(Editor& editor, std::span<const std::uint32_t> pages);

// The same with the page numbers of the print layout.
void insert_index(Editor& editor, LayoutSession& session);
void update_index(Editor& editor, LayoutSession& session);

}  // namespace voru
