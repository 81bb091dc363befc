#pragma once
// A block-level content control (a table of contents, a cover page) laid out from the
// blocks inside it: each paragraph or table one cell of a frame without borders, shading
// or margins, a paragraph's lines each a row of its own, so that pagination breaks
// between lines and blocks as in the body and the painters draw them as they draw
// table cells. The control stays one block of the body, kept as written and not
// edited in place.

#include "docx/body/body.hpp"
#include "docx/styles/styles.hpp"
#include "voru/layout/body/note_references.hpp"
#include "voru/layout/session/layout_session.hpp"
#include "voru/layout/tables/table_layout.hpp"

namespace voru {

struct ControlLayout {
    TableLayout frame;
    FootnoteRows footnote_rows;  // the frame's rows holding footnote references
};

// The layout of the blocks inside a w:sdt element (`content`, see
// docx::content_control_body) across `width` px. Spacing between paragraphs collapses as
// in the body unless `spacing_adds` (the document's setting that adds it up). List
// paragraphs show the markers and note references the marks that `numbering` gives
// them, as in the body.
ControlLayout layout_content_control(LayoutSession& session, const docx::Styles& styles, const docx::Body& content,
                                     float width, bool spacing_adds, const CellNumbering& numbering = {});

}  // namespace voru
