#pragma once
// A paragraph's own borders (w:pBdr) and shading (w:shd), read from and written to
// its w:pPr, and the one property writer they share.

#include "docx/body/body.hpp"
#include "docx/sections/page_borders.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace docx {

struct ParagraphBorders {
    std::optional<BorderSpec> top;
    std::optional<BorderSpec> left;
    std::optional<BorderSpec> bottom;
    std::optional<BorderSpec> right;
    std::optional<BorderSpec> between;

    // A box of four sides in one look: 1 pt from the text above and below, 4 pt
    // beside it.
    static ParagraphBorders box_from(const BorderSpec& border);

    bool operator==(const ParagraphBorders&) const = default;
};

// Sets (or with an empty `child_xml` removes) one w:pPr child of paragraph `block`
// in schema order; false, changing nothing, when the block is no paragraph.
bool set_paragraph_property(std::vector<BlockPtr>& blocks, std::size_t block, std::string_view child_name,
                            std::string_view child_xml);

// The borders of a w:pPr text; a side that is missing or does not read is absent.
ParagraphBorders parse_paragraph_borders(std::string_view ppr);
// The same for block `block`; all sides absent when it is no paragraph.
ParagraphBorders paragraph_borders_at(const std::vector<BlockPtr>& blocks, std::size_t block);
// Writes the sides present; none, or no side present, removes the borders.
void set_paragraph_borders(std::vector<BlockPtr>& blocks, std::size_t block,
                           const std::optional<ParagraphBorders>& borders);

// The fill of the paragraph's own shading as written; none for "auto" or no fill.
std::optional<std::string> paragraph_shading(const std::vector<BlockPtr>& blocks, std::size_t block);
// Writes a clear shading with the fill `colour` ("#d9d9d9" or "D9D9D9"); a colour that
// does not read changes nothing; none removes the shading.
void set_paragraph_shading(std::vector<BlockPtr>& blocks, std::size_t block, std::optional<std::string_view> colour);

}  // namespace docx
