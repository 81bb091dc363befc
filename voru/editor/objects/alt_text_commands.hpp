#pragma once
// Alternative text, for someone who cannot see the object: that of the selected drawing
// (with the crop of a picture) or of the table that holds the caret.

#include "docx/drawings/drawing_props.hpp"
#include "voru/editor/core/editor.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace voru {

// What the alt text belongs to: a selected drawing, at its place, or a table, by its
// body block.
struct DrawingTarget {
    Place place;
    bool operator==(const DrawingTarget&) const = default;
};
struct TableBlockTarget {
    std::size_t block = 0;
    bool operator==(const TableBlockTarget&) const = default;
};
using AltTextTarget = std::variant<DrawingTarget, TableBlockTarget>;

// The target with its current values: the crop in fractions, 0 for a table.
struct AltTextObject {
    AltTextTarget target;
    std::string alt_text;
    docx::Crop crop;
    bool has_picture = false;
};

// The selected drawing (also in a table cell), else the table of the cell-range
// selection or of the caret; none otherwise.
std::optional<AltTextObject> alt_text_object(const Editor& editor);

// The decoded w:val of the w:tblDescription in the table's own w:tblPr; empty without one.
std::string table_description(std::string_view table_xml);
// The table's XML with its description set, or removed for a blank text; none when the
// table has no w:tblPr of its own or cannot be read.
std::optional<std::string> table_with_description(std::string_view table_xml, std::string_view alt_text);

// Rewrites the selected drawing's alt text and, given one, its crop (fractions) as one
// undo step, keeping it selected; nothing when it would not change.
void set_drawing_alt_text(Editor& editor, std::string_view alt_text, std::optional<docx::Crop> crop);
// Sets the description of the table at the caret as one undo step.
void set_table_alt_text(Editor& editor, std::string_view alt_text);

}  // namespace voru
