#pragma once
// The content stream of one PDF page: text runs as shaped glyphs with their underline
// and strike-through, lines, filled rectangles, rotated items and pictures.

#include "pdfedit/font_facts.hpp"
#include "voru/export/pdf/export_state.hpp"
#include "voru/export/pdf/shaping_cache.hpp"
#include "voru/layout/paint/items/paint_items.hpp"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace voru {

// A glyph a page draws in one font, with the first non-empty text it stands for there.
struct PageGlyph {
    std::uint16_t glyph = 0;
    std::string_view text;  // in the page's shaped texts
};

// What writing a page's content needs: its texts shaped, and what the page draws, which
// the pass that runs over every page in order numbers (see admit_page_glyphs).
struct PagePlan {
    std::vector<ShapedGlyphs> texts;  // one per text item, in drawing order
    // Per PDF font, each glyph once, in order of first use on the page.
    std::array<std::vector<PageGlyph>, kFontCount> glyphs;
    std::uint8_t faces = 0;  // a bit per face its texts are in
    std::uint8_t decorated_faces = 0;  // a bit per face it underlines or strikes through
};

// Shapes pages' texts and lists the glyphs each page draws. It has its own shaping cache
// and touches nothing of the export's, so pages are shaped on several threads at once,
// each thread with a shaper of its own.
class PageShaper {
public:
    PagePlan shape(std::span<const PaintItem> items);

private:
    void add_text(PagePlan& plan, const PaintText& text);

    ShapingCache cache_;
    // Per font, a glyph's place in the page's list plus one (0: not on the page yet).
    std::array<std::vector<std::uint32_t>, kFontCount> places_;
};

// The pass over every page in order, once they are shaped: numbers the page's glyphs in
// the export's face records as the pages first use them, and reads the decoration
// metrics of the faces the page first underlines or strikes through in.
void admit_page_glyphs(PdfExport& pdf, PagePlan& plan);

// The pictures the page shows that no page before it showed, in order of first use,
// entered in the export's image objects (with no object yet). Run over the pages in order.
std::vector<std::string_view> admit_page_pictures(PdfExport& pdf, std::span<const PaintItem> items);

// Appends the page's items in drawing order to the page's content, face set and images.
// It only reads the export, so pages are written on several threads at once, once every
// page's glyphs are admitted and every picture has its object.
void write_page_content(const PdfExport& pdf, const PagePlan& plan, PdfPage& page, std::span<const PaintItem> items);

// "r g b" of a colour for the colour operators.
std::string pdf_colour(std::uint8_t r, std::uint8_t g, std::uint8_t b);

// Where a text object's pen stands, in thousandths of the font size from its start: where
// the widths and adjustments written so far put the reader, and where shaping wants it.
struct TjPen {
    float reader = 0;
    float shaped = 0;
};

// The TJ array of shaped glyphs registered in the font's record; the array starts at
// `pen` and moves it past its glyphs.
void append_glyph_array(std::string& out, std::span<const pdfedit::ShapedGlyph> glyphs, const FaceGlyphs& record,
                        TjPen& pen);

// One decoration line across a text run: `metrics` (font units, top of the line) or the
// fallback at `fraction` of the em; `page_height` turns y upwards. A `lowered` line lies
// two line widths below that: the second line of a double underline.
void pdf_text_decoration_line(std::string& out, float units, float size, float page_height, const PaintText& text,
                              float run_width, std::optional<pdfedit::LineMetrics> metrics, float fraction,
                              bool lowered = false);

}  // namespace voru
