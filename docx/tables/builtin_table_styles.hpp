#pragma once
// The three common table styles the table-style gallery offers even when a document
// does not define them: each one's id, display name and whole w:style element, which
// the first choice of the style adds to the document's styles part.

#include <array>
#include <string_view>

namespace docx {

struct BuiltinTableStyle {
    std::string_view id;
    std::string_view name;
    std::string_view definition;  // one w:style element on a single line
};

// Table Grid, Grid Table 1 Light and Grid Table 4 Accent 1, in the gallery's order.
const std::array<BuiltinTableStyle, 3>& builtin_table_styles();

// The built-in style with this id (byte for byte); null for any other id.
const BuiltinTableStyle* builtin_table_style(std::string_view id);

}  // namespace docx
