#pragma once
// The content stream of one PDF page: text runs as shaped glyphs with their underline
// and strike-through, lines, filled rectangles, rotated items and pictures.

#include "pdfedit/font_facts.hpp"
#include "voru/export/pdf/export_state.hpp"
#include "voru/export/pdf/shaping_cache.hpp"
#include "voru/layout/paint/items/paint_items.hpp"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace voru {

// What writing a page's content needs from the pass that runs over every page in order
// first: its texts shaped, and the pictures no earlier page shows.
struct PagePlan {
    std::vector<ShapedGlyphs> texts;  // one per text item, in drawing order
    std::vector<std::string_view> new_pictures;  // in order of first use
};

// The first pass, page after page: shapes the page's texts and numbers their glyphs in the
// export's face records, and enters the pictures met for the first time in its image
// objects (with no object yet).
PagePlan plan_page_content(PdfExport& pdf, std::span<const PaintItem> items);

// Appends the page's items in drawing order to the page's content, face set and images.
// It only reads the export, so pages are written on several threads at once, once every
// page is planned and every picture has its object.
void write_page_content(const PdfExport& pdf, const PagePlan& plan, PdfPage& page, std::span<const PaintItem> items);

// "r g b" of a colour for the colour operators.
std::string pdf_colour(std::uint8_t r, std::uint8_t g, std::uint8_t b);

// Where a text object's pen stands, in thousandths of the font size from its start: where
// the widths and adjustments written so far put the reader, and where shaping wants it.
struct TjPen {
    float reader = 0;
    float shaped = 0;
};

// Registers shaped glyphs in the font's record, with the first non-empty text of each.
void register_glyphs(std::span<const pdfedit::ShapedGlyph> glyphs, FaceGlyphs& record);

// The TJ array of shaped glyphs registered in the font's record; the array starts at
// `pen` and moves it past its glyphs.
void append_glyph_array(std::string& out, std::span<const pdfedit::ShapedGlyph> glyphs, const FaceGlyphs& record,
                        TjPen& pen);

// One decoration line across a text run: `metrics` (font units, top of the line) or the
// fallback at `fraction` of the em; `page_height` turns y upwards.
void pdf_text_decoration_line(std::string& out, float units, float size, float page_height, const PaintText& text,
                              float run_width, std::optional<pdfedit::LineMetrics> metrics, float fraction);

}  // namespace voru
