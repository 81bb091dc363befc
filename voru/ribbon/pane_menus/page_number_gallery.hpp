#pragma once
// The page-number popup of the Header and footer pane: a tile for each preset, and the
// pane's row of two formatting check boxes for page numbers.

#include "voru/editor/core/editor.hpp"
#include "voru/editor/pages/page_number_presets.hpp"

namespace voru {

// One selectable tile per page-number preset; a click applies that preset to the
// caret's section, its numbers in `look`, their stored results those of `numbers`.
// True when a tile was clicked.
bool page_number_gallery(Editor& editor, PageNumberLook look = {}, const docx::PageFieldNumbers& numbers = {});

// "Bold page number" and "Italic page number", bound to the pane's two flags.
void page_number_format_row(bool& bold, bool& italic);

}  // namespace voru
