/*
 * Turns a page's paint items into a PDF content stream, in passes that must run in order.
 * PageShaper::shape shapes the page's texts into a PagePlan; admit_page_glyphs and
 * admit_page_pictures then enter its glyphs and pictures in the PdfExport shared by all pages;
 * write_page_content last writes the operators and only reads that shared state. The passes go
 * through the items with the same for_each_drawn_item, which is how a text finds its glyphs again
 * by position. Paint coordinates run down the page and PDF's run up, so each y is taken from the
 * page height.
 */
#include "voru/export/pdf/content.hpp"

#include "voru/export/pdf/images.hpp"
#include "voru/export/pdf/shaping_cache.hpp"
#include "voru/export/pdf/values.hpp"

#include <cmath>

namespace voru {

namespace {

// PDF colour parts run from 0 to 1, so 255 becomes 1.
void append_colour(std::string& out, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    append_pdf_number(out, static_cast<float>(r) / 255.0f);
    out += ' ';
    append_pdf_number(out, static_cast<float>(g) / 255.0f);
    out += ' ';
    append_pdf_number(out, static_cast<float>(b) / 255.0f);
}

}  // namespace

std::string pdf_colour(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    std::string out;
    append_colour(out, r, g, b);
    return out;
}

// The pen holds two positions in thousandths of the text size: `shaped`, where layout has come to,
// and `reader`, where a PDF reader stands after adding the glyph widths. A number in the array
// moves the reader back by that much. If a glyph is 600 wide but advances 580, the next one finds
// shaped 580 and reader 600, and 20 is written between the two.
void append_glyph_array(std::string& out, std::span<const pdfedit::ShapedGlyph> glyphs, const FaceGlyphs& record,
                        TjPen& pen) {
    out += '[';
    bool in_run = false;  // a hexadecimal string is open
    for (const auto& glyph : glyphs) {
        const float target = glyph.x_offset + pen.shaped;
        const float diff = target - pen.reader;
        // A smaller difference is not written, but it stays in pen.reader, so small ones add up
        // until they are corrected and the text does not drift.
        if (std::fabs(diff) > 0.01f) {
            if (in_run) out += '>';
            in_run = false;
            append_pdf_number(out, -diff);
            out += ' ';
            pen.reader = target;
        }
        const std::uint16_t cid = record.numbering.cid_of(glyph.glyph_id);
        if (!in_run) out += '<';
        in_run = true;
        constexpr char kHex[] = "0123456789ABCDEF";
        // Always four hexadecimal digits, as each glyph number takes two bytes: 42 is written
        // 002A.
        for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(cid >> shift) & 15];
        pen.shaped = pen.shaped + glyph.x_advance;
        pen.reader = pen.reader + glyph.width;
    }
    if (in_run) out += '>';
    out += ']';
}

// Position and thickness are in font units; `fraction` and a twentieth of the em stand in when the
// font gives none. The position is the line's upper edge, so the stroke's middle lies half a width
// lower. With 1000 units, size 12, position -100 and thickness 50, the stroke is 0.6 wide and its
// middle 1.5 below the baseline; `lowered` takes it 1.2 further down.
void pdf_text_decoration_line(std::string& out, float units, float size, float page_height, const PaintText& text,
                              float run_width, std::optional<pdfedit::LineMetrics> metrics, float fraction,
                              bool lowered) {
    float p = fraction * units;
    float t = 0.05f * units;
    if (metrics) {
        p = metrics->position;
        t = metrics->thickness;
    }
    // At least one font unit, because a PDF line of width 0 is drawn as thin as the device can.
    const float lw = std::max(t, 1.0f) * size / units;
    const float ly = p * size / units + (page_height - text.y) - 0.5f * lw - (lowered ? 2 * lw : 0.0f);
    out += "q " + pdf_colour(text.r, text.g, text.b) + " RG " + pdf_number(lw) + " w 0 J [] 0 d " + pdf_number(text.x) +
           " " + pdf_number(ly) + " m " + pdf_number(text.x + run_width) + " " + pdf_number(ly) + " l S Q\n";
}

namespace {

// The resource name has a single digit, so the font number must stay below 10.
void select_font(std::string& out, std::uint8_t font, float size) {
    out += "/F";
    out += static_cast<char>('0' + font);
    out += ' ';
    append_pdf_number(out, size);
    out += " Tf ";
}

// Faces above 3 do not occur; should one arrive it is drawn in the regular face.
std::uint8_t text_face(const PaintText& text) { return text.face <= 3 ? text.face : 0; }

// Calls `run` with each stretch of glyphs drawn by one font.
void for_each_font_run(std::span<const pdfedit::ShapedGlyph> glyphs, auto&& run) {
    for (std::size_t begin = 0; begin < glyphs.size();) {
        std::size_t end = begin + 1;
        while (end < glyphs.size() && glyphs[end].font == glyphs[begin].font) ++end;
        // The start index goes along so that the caller can tell the first stretch from the later
        // ones.
        run(glyphs[begin].font, glyphs.subspan(begin, end - begin), begin);
        begin = end;
    }
}

void write_text(const PdfExport& pdf, PdfPage& page, const PaintText& text,
                const std::vector<pdfedit::ShapedGlyph>& glyphs) {
    const std::uint8_t face = text_face(text);
    // Entered before the empty check, so a text without glyphs still lists its face on the page.
    page.faces.insert(face);
    if (glyphs.empty()) return;

    const float h = page.height;
    std::string& out = page.content;
    out += "BT ";
    select_font(out, glyphs.front().font, text.size);
    append_colour(out, text.r, text.g, text.b);
    out += " rg 1 0 0 1 ";
    append_pdf_number(out, text.x);
    out += ' ';
    append_pdf_number(out, h - text.y);
    out += " Tm ";
    // Letter spacing is the reader's character spacing: added after every glyph, as
    // layout adds it after every character.
    const std::string spacing = pdf_number(text.letter_spacing);
    // Compared as written, so that a spacing too small to show in the number counts as none.
    const bool spaced = spacing != "0";
    if (spaced) out += spacing + " Tc ";
    // One array per stretch of glyphs of one font, the pen carried from one to the next.
    TjPen pen;
    for_each_font_run(glyphs, [&](std::uint8_t font, std::span<const pdfedit::ShapedGlyph> run, std::size_t begin) {
        // The first stretch's font was already selected above, ahead of the colour and position.
        if (begin > 0) select_font(out, font, text.size);
        // A glyph's font can differ from the text's own face, and the page has to list each font
        // it draws with.
        page.faces.insert(font);
        // at() throws when the font was not admitted first. The pen is not reset, because the
        // reader's position also carries on from one array to the next.
        append_glyph_array(out, run, pdf.face_records.at(font), pen);
        out += " TJ ";
    });
    // Character spacing outlives the text object and would otherwise spread to the texts after
    // this one.
    if (spaced) out += "0 Tc ";
    out += "ET\n";
    // Spacing counts between glyphs only, so a line does not stick out past the last one: size 12,
    // a pen at 2500 and five glyphs spaced by 1 give 30 + 4 = 34. The early return above keeps
    // size() - 1 from wrapping around.
    const float run_width =
        text.size * pen.shaped / 1000.0f + text.letter_spacing * static_cast<float>(glyphs.size() - 1);
    if (!(text.underline || text.strike) || !(run_width > 0)) return;
    // Lines follow the text's own face even where other fonts drew its glyphs. Without facts for
    // that face the text stays and its lines are left out.
    const auto& facts = pdf.facts[face];
    if (!facts) return;
    // A font that states 0 units per em would otherwise cause a division by zero.
    const float units = facts->units_per_em() == 0 ? 1.0f : static_cast<float>(facts->units_per_em());
    if (text.underline)
        pdf_text_decoration_line(page.content, units, text.size, h, text, run_width, facts->underline(), -0.1f);
    if (text.underline && text.double_underline)
        pdf_text_decoration_line(page.content, units, text.size, h, text, run_width, facts->underline(), -0.1f, true);
    if (text.strike)
        pdf_text_decoration_line(page.content, units, text.size, h, text, run_width, facts->strikeout(), 0.3f);
}

void write_line(PdfPage& page, const PaintLine& line) {
    std::string dash = "[] 0 d";
    if (line.dashed) {
        float d = 3.0f * line.width;
        // Dashes and gaps are three line widths long but at least 1: width 2 gives "[6 6]", width
        // 0.2 gives "[1 1]". The negated test also catches a value that is not a number.
        if (!(d >= 1.0f)) d = 1.0f;
        const std::string n = pdf_number(d);
        dash = std::string(1, '[').append(n).append(" ").append(n).append("] 0 d");
    }
    const float h = page.height;
    page.content += "q " + pdf_colour(line.r, line.g, line.b) + " RG " + pdf_number(line.width) + " w " + dash + " " +
                    pdf_number(line.x1) + " " + pdf_number(h - line.y1) + " m " + pdf_number(line.x2) + " " +
                    pdf_number(h - line.y2) + " l S Q\n";
}

// PDF places a rectangle by its lower corner: at y 100 with height 50 on a page 800 high, that is
// 650.
void write_rect(PdfPage& page, const PaintRect& rect) {
    page.content += "q " + pdf_colour(rect.r, rect.g, rect.b) + " rg " + pdf_number(rect.x) + " " +
                    pdf_number(page.height - rect.y - rect.height) + " " + pdf_number(rect.width) + " " +
                    pdf_number(rect.height) + " re f Q\n";
}

// Reading the matrices from last to first, the centre is moved to the origin, the page turned, and
// the centre moved back. The minus sign is on the second number because y is flipped, so a
// positive angle turns clockwise on the page. The q opened here stays open until the caller writes
// its Q.
void rotation_prefix(PdfPage& page, const PaintRotated& rotated) {
    const float c = std::cos(rotated.angle);
    const float s = std::sin(rotated.angle);
    const float cy = page.height - rotated.cy;
    page.content += "q 1 0 0 1 " + pdf_number(rotated.cx) + " " + pdf_number(cy) + " cm " + pdf_number(c) + " " +
                    pdf_number(-s) + " " + pdf_number(s) + " " + pdf_number(c) + " 0 0 cm 1 0 0 1 " +
                    pdf_number(-rotated.cx) + " " + pdf_number(-cy) + " cm\n";
}

// Calls `draw` with each item in drawing order, a rotated item's own item between
// `rotate` and `unrotate` (a rotated item draws nothing of its own).
void for_each_drawn_item(std::span<const PaintItem> items, auto&& draw, auto&& rotate, auto&& unrotate) {
    for (const PaintItem& item : items) {
        const auto* rotated = std::get_if<PaintRotated>(&item.kind);
        if (!rotated) {
            draw(item);
            continue;
        }
        // Both callbacks run even when there is no inner item, so each q still gets its Q.
        rotate(*rotated);
        if (rotated->item) draw(*rotated->item);
        unrotate();
    }
}

}  // namespace

// places_ holds, per font and glyph id, the glyph's position in this page's list plus one; 0 means
// not listed yet. The first glyph listed gets 1 and is found again at list[0], so a repeated glyph
// costs one lookup and no search.
void PageShaper::add_text(PagePlan& plan, const PaintText& text) {
    const std::uint8_t face = text_face(text);
    ShapedGlyphs glyphs = cache_.shaped(face, text.text);
    plan.faces |= static_cast<std::uint8_t>(1U << face);
    if ((text.underline || text.strike) && !glyphs->empty())
        plan.decorated_faces |= static_cast<std::uint8_t>(1U << face);
    for (const pdfedit::ShapedGlyph& shaped : *glyphs) {
        std::vector<std::uint32_t>& places = places_[shaped.font];
        if (shaped.glyph_id >= places.size()) places.resize(std::size_t{shaped.glyph_id} + 1, 0);
        std::vector<PageGlyph>& list = plan.glyphs[shaped.font];
        std::uint32_t& place = places[shaped.glyph_id];
        if (place == 0) {
            list.push_back({shaped.glyph_id, shaped.text});
            place = static_cast<std::uint32_t>(list.size());
        } else if (PageGlyph& seen = list[place - 1]; seen.text.empty()) {
            // A glyph may first turn up without text; a later occurrence that has some fills it
            // in.
            seen.text = shaped.text;
        }
    }
    // Moved in last, as the loop above still reads the glyphs. The order of plan.texts is the one
    // write_page_content counts by.
    plan.texts.push_back(std::move(glyphs));
}

// Uses only the shaper's own tables and cache and leaves the PdfExport alone. places_ is shared by
// successive calls, so one shaper can work on only one page at a time.
PagePlan PageShaper::shape(std::span<const PaintItem> items) {
    PagePlan plan;
    const auto none = [](auto&&...) {};
    for_each_drawn_item(
        items,
        [&](const PaintItem& item) {
            if (const auto* t = std::get_if<PaintText>(&item.kind)) add_text(plan, *t);
        },
        none, none);
    // The places are kept for the next page, cleared where this one set them.
    for (std::size_t font = 0; font < kFontCount; ++font)
        for (const PageGlyph& glyph : plan.glyphs[font]) places_[font][glyph.glyph] = 0;
    return plan;
}

// Must run before the page is written, which looks up records and glyph numbers but adds none.
// Only the four text faces can carry lines, so font facts are parsed for those alone, and just
// when a decorated text needs them.
void admit_page_glyphs(PdfExport& pdf, PagePlan& plan) {
    for (std::uint8_t face = 0; face < 4; ++face) {
        // Gives a face its record even when its texts had no glyphs; a record from an earlier page
        // is kept.
        if (plan.faces & (1U << face)) pdf.face_records.try_emplace(face);
        if ((plan.decorated_faces & (1U << face)) && !pdf.facts[face])
            pdf.facts[face] = pdfedit::FontFacts::parse(face_font_data(face));
    }
    for (std::uint8_t font = 0; font < kFontCount; ++font) {
        if (plan.glyphs[font].empty()) continue;
        FaceGlyphs& record = pdf.face_records[font];
        for (const PageGlyph& glyph : plan.glyphs[font]) {
            const std::uint16_t cid = record.numbering.register_glyph(glyph.glyph);
            if (glyph.text.empty()) continue;
            // The first text found for a glyph in the whole document stands; later pages fill in
            // only an empty one.
            if (std::string& text = record.texts[cid]; text.empty()) text = glyph.text;
        }
    }
    // The lists have done their work; plan.texts stays, as the writing pass needs it.
    plan.glyphs = {};
}

// Returns the pictures no earlier page has entered. Each gets an empty place in image_objects at
// once, so a picture used twice is returned only the first time. The results are views, so the
// bytes must outlive their use.
std::vector<std::string_view> admit_page_pictures(PdfExport& pdf, std::span<const PaintItem> items) {
    std::vector<std::string_view> pictures;
    const auto none = [](auto&&...) {};
    for_each_drawn_item(
        items,
        [&](const PaintItem& item) {
            if (const auto* i = std::get_if<PaintImage>(&item.kind))
                if (pdf.image_objects.try_emplace(i->bytes, std::nullopt).second) pictures.push_back(i->bytes);
        },
        none, none);
    return pictures;
}

// The items must be the ones the plan was shaped from, in the same order, because texts are
// matched by count alone. With more texts than the plan holds, at() throws.
void write_page_content(const PdfExport& pdf, const PagePlan& plan, PdfPage& page, std::span<const PaintItem> items) {
    std::size_t next_text = 0;
    for_each_drawn_item(
        items,
        [&](const PaintItem& item) {
            if (const auto* t = std::get_if<PaintText>(&item.kind))
                write_text(pdf, page, *t, *plan.texts.at(next_text++));
            else if (const auto* l = std::get_if<PaintLine>(&item.kind))
                write_line(page, *l);
            else if (const auto* r = std::get_if<PaintRect>(&item.kind))
                write_rect(page, *r);
            else if (const auto* i = std::get_if<PaintImage>(&item.kind))
                write_image(pdf, page, *i);
        },
        [&](const PaintRotated& rotated) { rotation_prefix(page, rotated); }, [&] { page.content += "Q\n"; });
}

}  // namespace voru
