#pragma once
// What the Paragraph settings pane keeps between frames: the selection its values were
// loaded for, the values loaded and the values as edited. Indents, special indent and
// the flags wait for "Apply"; spacing is written as soon as its field is left.

#include "docx/styles/paragraph_props.hpp"
#include "voru/editor/places/places.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace voru {

enum class SpecialIndent : std::uint8_t { None = 0, FirstLine = 1, Hanging = 2 };

// The pane's values in its own units.
struct ParagraphFields {
    float left = 0;  // cm
    float right = 0;
    float by = 0;  // cm, never negative
    SpecialIndent special = SpecialIndent::None;
    float before = 0;  // points
    float after = 0;
    float line = 1;  // multiple of single lines
    // Widow control, keep with next, keep lines together, page break before,
    // contextual spacing: the order of kParagraphFlagElements.
    std::array<bool, 5> flags{};

    // The resolved formatting of a paragraph in these units.
    static ParagraphFields of(const docx::ParagraphProps& props);
    bool operator==(const ParagraphFields&) const = default;
};

// The paragraph the values were loaded for: its document, its cell (none in the body)
// and its block. The caret moving inside the paragraph keeps the values being edited;
// another paragraph or cell loads them again and drops edits not applied.
struct ParagraphValuesKey {
    std::uint64_t document_id = 0;
    std::optional<CellRef> cell;
    std::size_t block = 0;
    bool operator==(const ParagraphValuesKey&) const = default;
};

struct ParagraphPaneValues {
    std::optional<ParagraphValuesKey> loaded_for;  // none: load next frame
    ParagraphFields loaded;  // as read from the first selected paragraph
    ParagraphFields fields;  // as edited
};

}  // namespace voru
