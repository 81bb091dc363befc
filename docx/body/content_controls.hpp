#pragma once
// The blocks inside a block-level content control (a w:sdt around paragraphs and
// tables: tables of contents, cover pages): its w:sdtContent read as a body, so that
// layout can show them. The control itself stays one block, kept as written.

#include "docx/body/body.hpp"

#include <optional>
#include <string_view>

namespace docx {

// The body inside the w:sdt element that `sdt_xml` is; an empty body for a control
// without content, and none when its content is cut off or does not parse.
std::optional<Body> content_control_body(std::string_view sdt_xml);

}  // namespace docx
