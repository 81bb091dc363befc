#pragma once
// The picture file behind a drawing run, for export. Its bytes come only from a part
// inside the package, found through the main part's relationships: a target that is
// missing, external or outside the package gives no picture.

#include "docx/document/document.hpp"
#include "docx/drawings/drawing_props.hpp"
#include "voru/layout/paint/items/paint_items.hpp"

#include <cstddef>
#include <optional>
#include <span>

namespace voru {

// The first drawing run that begins at character `char_index` of paragraph `index` of
// `blocks` (the body's blocks or a table cell's) and has a picture's relationship; none
// when there is no such run.
std::optional<docx::DrawingProps> picture_drawing(std::span<const docx::BlockPtr> blocks, std::size_t index,
                                                  std::size_t char_index);

// The image of the first drawing run that begins at character `char_index` of paragraph
// `index` of `blocks` (the body's blocks or a table cell's): the part's bytes as stored
// and the drawing's crop, its frame left at zero for the caller. None when there is
// no such run, it holds no picture or the picture's part cannot be read.
std::optional<PaintImage> picture_image(const docx::Document& document, std::span<const docx::BlockPtr> blocks,
                                        std::size_t index, std::size_t char_index);

}  // namespace voru
