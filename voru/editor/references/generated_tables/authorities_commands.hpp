#pragma once
// Tables of authorities at the caret: marking citations with hidden TA fields,
// inserting one table per category in use, and rebuilding every table. Page numbers
// come from the caller, one per body block, as the print layout numbers them.

#include "docx/references/table_of_authorities.hpp"
#include "voru/editor/core/editor.hpp"
#include "voru/layout/session/layout_session.hpp"

#include <cstdint>
#include <span>

namespace voru {

// What the mark-citation dialog asks for: the long and short citation and the
// category (0 is taken as 1, above 16 as 16).
using AuthorityMark = docx::AuthorityMark;

inline constexpr const char* kNoCitationsMarked = "There are no citations marked. Mark citations first.";

// Marks the citation in its long form at the selection's end (in a cell, in that
// cell's paragraph); with `all`, then in its short form after the first occurrence of
// the short citation (the long one when that is blank), as plain text with case, in
// every other body paragraph outside tables, and says how many were marked. One undo
// step whenever there is a selection; a blank long citation marks nothing.
void mark_citation(Editor& editor, const AuthorityMark& mark, bool all);

// Inserts one table per category that has marks (category 1 alone when none has)
// before the caret's block, as one undo step.
void insert_table_of_authorities(Editor& editor, std::span<const std::uint32_t> pages);

// Rebuilds every table of authorities of the body, as one undo step.
void update_tables_of_authorities(Editor& editor, std::span<const std::uint32_t> pages);

// The same with the page numbers of the print layout.
void insert_table_of_authorities(Editor& editor, LayoutSession& session);
void update_tables_of_authorities(Editor& editor, LayoutSession& session);

}  // namespace voru
