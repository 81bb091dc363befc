#pragma once
// The content stream of one PDF page: text runs as shaped glyphs with their underline
// and strike-through, lines, filled rectangles, rotated items and pictures.

#include "pdfedit/font_facts.hpp"
#include "voru/export/pdf/export_state.hpp"
#include "voru/layout/paint/paint_items.hpp"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace voru {

// Appends the page's items in drawing order to the page's content, face set and images,
// and the glyphs of its text to the export's face records.
void write_page_content(PdfExport& pdf, PdfPage& page, std::span<const PaintItem> items);

// "r g b" of a colour for the colour operators.
std::string pdf_colour(std::uint8_t r, std::uint8_t g, std::uint8_t b);

// Where a text object's pen stands, in thousandths of the font size from its start: where
// the widths and adjustments written so far put the reader, and where shaping wants it.
struct TjPen {
    float reader = 0;
    float shaped = 0;
};

// The TJ array of shaped glyphs, registering each in the font's record; the array starts
// at `pen` and moves it past its glyphs.
std::string glyph_array(std::span<const pdfedit::ShapedGlyph> glyphs, FaceGlyphs& record, TjPen& pen);

// One decoration line across a text run: `metrics` (font units, top of the line) or the
// fallback at `fraction` of the em; `page_height` turns y upwards.
void pdf_text_decoration_line(std::string& out, float units, float size, float page_height, const PaintText& text,
                              float run_width, std::optional<pdfedit::LineMetrics> metrics, float fraction);

}  // namespace voru
