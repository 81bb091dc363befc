#pragma once
// What the Borders and shading pane keeps between frames: the borders being edited,
// the shading, and the paragraph they were read from.

#include "voru/editor/places/places.hpp"
#include "voru/editor/format/borders/borders_choice.hpp"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace voru {

// The paragraph the values were read from: its document, its cell (none in the body)
// and its block in that container.
struct ParagraphBordersSource {
    std::uint64_t document_id = 0;
    std::optional<CellRef> cell;
    std::size_t block = 0;
    bool operator==(const ParagraphBordersSource&) const = default;
};

struct ParagraphBordersValues {
    BordersChoice choice;
    std::optional<std::string> shading;  // six hexadecimal digits; none for no shading
    bool shading_changed = false;
    std::optional<ParagraphBordersSource> loaded_for;  // none: to be read again
};

}  // namespace voru
