#pragma once
// Subsetting a TrueType file to the glyphs a PDF uses.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace pdfedit {

// A complete font file holding the given glyphs (and the glyphs their composites use)
// under their own glyph ids: the other glyphs are left empty, so the file keeps the
// original numbering. The installed hb-subset cannot put glyphs in an order of the
// caller's choosing, so a PDF maps its own numbering to these ids with a CIDToGIDMap.
// Layout tables (GSUB, GPOS, GDEF, kern) are dropped: the PDF positions every glyph
// itself. Nothing when the font does not parse or subsetting fails.
std::optional<std::string> subset_keeping_glyph_ids(std::span<const std::byte> font,
                                                    std::span<const std::uint16_t> glyphs);

}  // namespace pdfedit
