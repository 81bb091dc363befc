#pragma once
// A block-level content control (a table of contents, a cover page) laid out from the
// blocks inside it: each paragraph or table one row of a frame without borders, shading
// or margins, so that pagination breaks between them and the painters draw them as they
// draw table cells. The control stays one block of the body, kept as written and not
// edited in place.

#include "docx/styles/styles.hpp"
#include "voru/layout/session/layout_session.hpp"
#include "voru/layout/tables/table_layout.hpp"

#include <optional>
#include <string_view>

namespace voru {

// The layout of the w:sdt element `sdt_xml` across `width` px; none when its content is
// cut off or does not read. Spacing between paragraphs collapses as in the body unless
// `spacing_adds` (the document's setting that adds it up).
std::optional<TableLayout> layout_content_control(LayoutSession& session, const docx::Styles& styles,
                                                  std::string_view sdt_xml, float width, bool spacing_adds);

}  // namespace voru
