#pragma once
// Page numbers from a gallery of presets: the caret section's default header or
// footer (made when the section has none) rewritten as one paragraph holding the page
// number, or "Page X of Y", aligned left, centred or right.

#include "docx/sections/page_fields.hpp"
#include "voru/editor/core/editor.hpp"

#include <array>
#include <cstdint>
#include <string>

namespace voru {

struct PageNumberPreset {
    bool bottom = false;  // in the footer, else in the header
    bool page_x_of_y = false;
    std::uint8_t alignment = 0;  // 0 left, 1 centre, 2 right
};

// How the page number and the page count are formatted: bold, italic, both or neither.
struct PageNumberLook {
    bool bold = false;
    bool italic = false;
};

// The twelve presets in gallery order: top then bottom, each left, centre and right;
// first the page number alone, then "Page X of Y".
const std::array<PageNumberPreset, 12>& page_number_presets();

// "Top left", "Bottom centre, Page X of Y" and so on.
std::string page_number_preset_label(const PageNumberPreset& preset);

// The one paragraph the header or footer holds for the preset, its numbers in `look`;
// the fields' stored results are those of a page with `numbers`.
std::string page_number_paragraph(const PageNumberPreset& preset, PageNumberLook look = {},
                                  const docx::PageFieldNumbers& numbers = {});

// Replaces the whole content of the caret section's default header (or footer) by the
// preset's paragraph, making and referencing the part when the section has none, as one
// undo step. When the section or its part cannot be changed the status message says so.
// The fields store the results `numbers` give them: the caret's page's, for programs
// that show stored results.
void apply_page_number_preset(Editor& editor, const PageNumberPreset& preset, PageNumberLook look = {},
                              const docx::PageFieldNumbers& numbers = {});

}  // namespace voru
