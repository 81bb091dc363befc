#pragma once
// What the ribbon shows of the table at the caret: its style options, its style's name,
// whether the caret's row repeats as a header and how the caret's cell aligns its
// content. Reads only the caret's table, never the rest of the document.

#include "docx/tables/table_look.hpp"
#include "voru/editor/core/editor.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace voru {

// The style options of the caret's table; none outside a table.
std::optional<docx::TableLook> table_look_at_caret(const Editor& editor);

// The name of the caret table's style (its w:tblStyle; the id itself when no style has
// it; the default table style when it names none); none outside a table, or for a table
// naming no style in a document without a default one.
std::optional<std::string> table_style_name_at_caret(const Editor& editor);

// Whether the caret's row carries w:tblHeader.
bool caret_row_is_header(const Editor& editor);

// The caret cell's w:vAlign: "center" or "bottom", else "top"; none outside a table.
std::optional<std::string_view> caret_cell_vertical_alignment(const Editor& editor);

}  // namespace voru
