#pragma once
// One saved building block in the Quick Parts and AutoText lists: a button with its name
// that puts the block's content after the caret's paragraph, and "Delete", which takes
// the block out of the document's glossary.

#include "docx/body/building_blocks.hpp"
#include "voru/editor/core/editor.hpp"

#include <string_view>

namespace voru {

// The row on the current line of the current window.
void quick_part_row(std::string_view name, docx::BuildingBlockGallery gallery, Editor& editor);

}  // namespace voru
