#pragma once
// The content stream of one PDF page: text runs as shaped glyphs with their underline
// and strike-through, lines, filled rectangles, rotated items and pictures.

#include "pdfedit/font_facts.hpp"
#include "voru/export/pdf/export_state.hpp"
#include "voru/export/pdf/shaping_cache.hpp"
#include "voru/layout/paint/items/paint_items.hpp"

#include <array>
#include <cstdint>
#include <memory>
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

// What writing a page's content needs: its texts shaped, and the pictures no earlier page
// shows. Shaping fills in what the page draws; admitting it, page after page in order,
// numbers the glyphs and finds the new pictures.
struct PagePlan {
    std::vector<ShapedGlyphs> texts;  // one per text item, in drawing order
    std::vector<std::string_view> new_pictures;  // in order of first use; set by admission
    // Each picture's bytes once, in order of first use on the page.
    std::vector<std::string_view> pictures;
    // Per PDF font, each glyph once, in order of first use on the page.
    std::array<std::vector<PageGlyph>, kFontCount> glyphs;
    std::uint8_t faces = 0;  // a bit per face its texts are in
    std::uint8_t decorated_faces = 0;  // a bit per face it underlines or strikes through
};

// Shapes pages' texts and lists what each page draws. It keeps fonts of its own and
// touches nothing of the export's, so pages are shaped on several threads at once, each
// with a shaper of its own (a font's file is read by one thread at a time).
class PageShaper {
public:
    PagePlan shape(std::span<const PaintItem> items);

private:
    const pdfedit::TextShaper* prepared(std::uint8_t font);
    void add_text(PagePlan& plan, const PaintText& text);

    // Each font prepared when a text the cache does not hold first needs it.
    std::array<std::unique_ptr<pdfedit::TextShaper>, kFontCount> shapers_;
    // Per font, a glyph's place in the page's list plus one (0: not on the page yet).
    std::array<std::vector<std::uint32_t>, kFontCount> places_;
};

// The pass that runs over every page in order once they are shaped: numbers the page's
// glyphs in the export's face records, and enters the pictures met for the first time in
// its image objects (with no object yet) and in the plan's new pictures.
void admit_page_plan(PdfExport& pdf, PagePlan& plan);

// Both, for one page.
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
