/*
 * Turns UTF-8 text into positioned glyphs for a PDF. The text is cut into runs of one embedding
 * level in visual order, and each run is shaped by HarfBuzz, either whole through shape or split
 * further by face in shape_with_fallbacks. Both end in shape_piece, which appends glyphs to a
 * shared output list and then shares the source text out among them. The order in which pieces are
 * passed is therefore the final glyph order. A TextShaper holds a HarfBuzz font for shaping and a
 * FontFacts over the same bytes for nominal widths and character lookup.
 */
#include "pdfedit/shape_text.hpp"

#include "docx/xml/utf8.hpp"
#include "pdfedit/font_facts.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fribidi.h>
#include <hb.h>
#include <span>

namespace pdfedit {

namespace {

struct HbFontDone {
    void operator()(hb_font_t* f) const { hb_font_destroy(f); }
};
struct HbBufferDone {
    void operator()(hb_buffer_t* b) const { hb_buffer_destroy(b); }
};

// The 12 bytes are the length of the sfnt header. The tags are compared with memcmp because the
// first one contains zero bytes. A collection starts with "ttcf" and so fails here.
bool has_font_magic(std::span<const std::byte> font) {
    if (font.size() < 12) return false;
    const auto* p = reinterpret_cast<const char*>(font.data());
    return std::memcmp(p, "\x00\x01\x00\x00", 4) == 0 || std::memcmp(p, "true", 4) == 0 ||
           std::memcmp(p, "OTTO", 4) == 0;
}

// A run of one embedding level, as byte offsets into the text.
struct LevelRun {
    std::size_t start = 0;
    std::size_t end = 0;
    // An odd level reads right to left and an even one left to right; callers test the low bit.
    FriBidiLevel level = 0;
};

// The level runs of each bidirectional paragraph, paragraphs in text order, runs in visual
// order after the line rules, each paragraph taken as one line.
std::vector<LevelRun> visual_level_runs(std::string_view text) {
    // fribidi works on code points while the callers slice bytes, so offsets leads back from one
    // to the other: "a", alef, "b" gives 0, 1, 3 and the end 4.
    std::vector<FriBidiChar> chars;
    std::vector<std::size_t> offsets;  // byte offset of each character, and the end
    for (std::size_t at = 0; at < text.size();) {
        offsets.push_back(at);
        chars.push_back(docx::next_char_or_replacement(text, at));
    }
    // The extra entry lets a run that ends with the last character look up the offset after it.
    offsets.push_back(text.size());

    std::vector<LevelRun> runs;
    std::size_t par_start = 0;
    while (par_start < chars.size()) {
        std::size_t par_end = par_start;
        while (par_end < chars.size() && fribidi_get_bidi_type(chars[par_end]) != FRIBIDI_TYPE_BS) ++par_end;
        if (par_end < chars.size()) ++par_end;  // the separator belongs to its paragraph
        // At least one character is taken on each pass, even when a separator comes first, so len
        // is never 0 and the loop ends.
        const auto len = static_cast<FriBidiStrIndex>(par_end - par_start);
        std::vector<FriBidiCharType> types(len);
        std::vector<FriBidiBracketType> brackets(len);
        std::vector<FriBidiLevel> levels(len);
        std::vector<FriBidiStrIndex> map(len);
        fribidi_get_bidi_types(chars.data() + par_start, len, types.data());
        fribidi_get_bracket_types(chars.data() + par_start, len, types.data(), brackets.data());
        // A neutral base lets the first strong character decide the paragraph's direction. The
        // call writes the resolved direction back into base, which the line reordering then needs.
        FriBidiParType base = FRIBIDI_PAR_ON;
        bool ok = fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), len, &base, levels.data()) != 0;
        // The reordering permutes this array in place, so it has to start as the identity.
        for (FriBidiStrIndex i = 0; i < len; ++i) map[i] = i;
        // Only the line rules: marks stay where the reordering puts them.
        if (ok) ok = fribidi_reorder_line(0, types.data(), len, 0, base, levels.data(), nullptr, map.data()) != 0;
        if (!ok) {
            // If fribidi fails, the paragraph becomes one left-to-right run in logical order, so
            // its text is still shaped. The map is filled again because the reordering may already
            // have changed it.
            std::fill(levels.begin(), levels.end(), FriBidiLevel{0});
            for (FriBidiStrIndex i = 0; i < len; ++i) map[i] = i;
        }
        // Walk the visual order and gather logically adjacent characters of one level.
        std::size_t lo = 0, hi = 0;
        FriBidiLevel level = 0;
        bool open = false;
        const auto close = [&] {
            // lo and hi are inclusive and relative to the paragraph; adding par_start and 1 makes
            // them a half-open byte range in the whole text.
            if (open) runs.push_back({offsets[par_start + lo], offsets[par_start + hi + 1], level});
        };
        for (FriBidiStrIndex v = 0; v < len; ++v) {
            // v is a place on the line and map gives the character shown there; levels stays
            // indexed by logical position.
            const auto logical = static_cast<std::size_t>(map[v]);
            const FriBidiLevel l = levels[logical];
            const bool odd = l & 1;
            // Visual order walks an even run upwards and an odd run downwards, so one extends hi
            // and the other lo. For "abc " and three Hebrew letters the map is 0 1 2 3 6 5 4,
            // which gives bytes 0 to 4 at level 0 and bytes 4 to 10 at level 1.
            if (open && l == level && ((!odd && logical == hi + 1) || (odd && logical + 1 == lo))) {
                if (odd)
                    lo = logical;
                else
                    hi = logical;
                continue;
            }
            close();
            lo = hi = logical;
            level = l;
            open = true;
        }
        close();
        par_start = par_end;
    }
    return runs;
}

// Digits, punctuation and combining marks have no script of their own and are passed over, so "12
// abc" counts as Latin. Text made only of such characters gives HB_SCRIPT_INVALID, and the caller
// then leaves the script unset.
hb_script_t guess_script(std::string_view text) {
    hb_unicode_funcs_t* funcs = hb_unicode_funcs_get_default();
    for (std::size_t at = 0; at < text.size();) {
        const hb_script_t script = hb_unicode_script(funcs, docx::next_char_or_replacement(text, at));
        if (script != HB_SCRIPT_COMMON && script != HB_SCRIPT_INHERITED && script != HB_SCRIPT_UNKNOWN) return script;
    }
    return HB_SCRIPT_INVALID;
}

// Halves move away from zero: 556.5 becomes 557.
float round_half_away(float v) { return std::round(v); }

// Zero-width spaces, joiners and the byte-order mark: no ink of their own, so they stay in
// the face of the character before them (the first face at the start) rather than
// calling in another face.
bool is_zero_width_format(char32_t c) {
    return c == U'\u200B' || c == U'\u200C' || c == U'\u200D' || c == U'\u2060' || c == U'\uFEFF';
}

}  // namespace

struct TextShaper::State {
    std::unique_ptr<FontFacts> facts;
    std::unique_ptr<hb_font_t, HbFontDone> font;
    float scale = 1;
};

TextShaper::TextShaper(std::unique_ptr<State> state) : state_(std::move(state)) {}
TextShaper::~TextShaper() = default;

std::unique_ptr<TextShaper> TextShaper::prepare(std::span<const std::byte> font) {
    if (!has_font_magic(font)) return nullptr;
    auto state = std::make_unique<State>();
    state->facts = FontFacts::parse(font);
    if (!state->facts) return nullptr;
    hb_blob_t* blob = hb_blob_create(reinterpret_cast<const char*>(font.data()), static_cast<unsigned>(font.size()),
                                     HB_MEMORY_MODE_READONLY, nullptr, nullptr);
    hb_face_t* face = hb_face_create(blob, 0);
    // The face keeps its own reference to the blob, so the local one can go at once.
    hb_blob_destroy(blob);
    const bool usable = hb_face_get_glyph_count(face) > 0;
    // The font takes its own reference to the face; its scale stays at font units.
    state->font.reset(hb_font_create(face));
    hb_face_destroy(face);
    if (!usable) return nullptr;
    const std::uint16_t upem = state->facts->units_per_em();
    // Converts font units to thousandths of an em: 2048 units per em give 0.48828125. A stored 0
    // is taken as 1 to avoid dividing by zero.
    state->scale = 1000.0f / (upem < 1 ? 1.0f : static_cast<float>(upem));
    return std::unique_ptr<TextShaper>(new TextShaper(std::move(state)));
}

std::vector<ShapedGlyph> TextShaper::shape(std::string_view text) const {
    std::vector<ShapedGlyph> out;
    // Each run is shaped on its own, so no ligature or kerning crosses a change of level.
    for (const LevelRun& run : visual_level_runs(text))
        if (run.start != run.end) shape_piece(text.substr(run.start, run.end - run.start), run.level & 1, 0, out);
    return out;
}

bool TextShaper::maps(char32_t c) const { return state_->facts->glyph_of(c).has_value(); }

// Works in two passes: the first appends one entry per HarfBuzz glyph, the second gives each
// cluster's source text to its glyphs. Since out may already hold earlier pieces, glyph i of this
// piece is out[first + i].
void TextShaper::shape_piece(std::string_view piece, bool rtl, std::uint8_t font, std::vector<ShapedGlyph>& out) const {
    const FontFacts& facts = *state_->facts;
    const float scale = state_->scale;
    std::unique_ptr<hb_buffer_t, HbBufferDone> buffer(hb_buffer_create());
    // Added this way, cluster values are byte offsets into piece, and the second pass uses them to
    // slice it.
    hb_buffer_add_utf8(buffer.get(), piece.data(), static_cast<int>(piece.size()), 0,
                       static_cast<int>(piece.size()));
    // HarfBuzz returns right-to-left glyphs leftmost first, so they can be appended without
    // reversing.
    hb_buffer_set_direction(buffer.get(), rtl ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    if (const hb_script_t script = guess_script(piece); script != HB_SCRIPT_INVALID)
        hb_buffer_set_script(buffer.get(), script);
    hb_shape(state_->font.get(), buffer.get(), nullptr, 0);

    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer.get(), &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer.get(), nullptr);
    const std::size_t first = out.size();
    for (unsigned i = 0; i < count; ++i) {
        ShapedGlyph g;
        // After shaping, codepoint holds a glyph id, not a character.
        const std::uint32_t id = infos[i].codepoint;
        g.glyph_id = id > 0xFFFF ? 0 : static_cast<std::uint16_t>(id);
        g.x_advance = static_cast<float>(positions[i].x_advance) * scale;
        g.x_offset = static_cast<float>(positions[i].x_offset) * scale;
        g.y_offset = static_cast<float>(positions[i].y_offset) * scale;
        // The width ignores shaping, while x_advance includes it: at 2048 units per em, a
        // 1000-unit glyph kerned by -100 has x_advance 439.453125 and width 488.
        if (const auto advance = facts.advance(g.glyph_id))
            g.width = round_half_away(static_cast<float>(*advance) * scale);
        g.font = font;
        out.push_back(std::move(g));
    }

    // Cluster texts: each distinct cluster's text goes to its glyphs.
    std::vector<std::uint32_t> clusters;
    for (unsigned i = 0; i < count; ++i) clusters.push_back(infos[i].cluster);
    // Right-to-left output has falling cluster values. Sorting them puts the start of the next
    // cluster, which is the end of this one's text, in the next entry.
    std::sort(clusters.begin(), clusters.end());
    clusters.erase(std::unique(clusters.begin(), clusters.end()), clusters.end());
    // The glyphs of each cluster in output order, one span of `order` per cluster; a
    // cluster is handled at its first glyph.
    std::vector<std::size_t> cluster_index(count);
    std::vector<unsigned> order(count);
    for (unsigned i = 0; i < count; ++i) {
        const auto at = std::lower_bound(clusters.begin(), clusters.end(), infos[i].cluster);
        cluster_index[i] = static_cast<std::size_t>(at - clusters.begin());
        order[i] = i;
    }
    // Stability keeps the glyphs of one cluster in output order. Output clusters 4, 0, 0 give
    // cluster_index 1, 0, 0 and order 1, 2, 0.
    std::stable_sort(order.begin(), order.end(),
                     [&](unsigned a, unsigned b) { return cluster_index[a] < cluster_index[b]; });
    std::vector<std::size_t> span_start(clusters.size() + 1, count);
    // Walking backwards leaves each entry at the smallest position of its cluster; the example
    // above gives span_start 0, 2, 3.
    for (std::size_t k = count; k-- > 0;) span_start[cluster_index[order[k]]] = k;
    for (unsigned i = 0; i < count; ++i) {
        const std::uint32_t c = infos[i].cluster;
        const std::size_t index = cluster_index[i];
        const std::span<const unsigned> glyphs(
            order.data() + span_start[index],
            (index + 1 < clusters.size() ? span_start[index + 1] : count) - span_start[index]);
        if (glyphs.front() != i) continue;
        const std::size_t end = index + 1 < clusters.size() ? clusters[index + 1] : piece.size();
        std::string_view cluster_text;
        if (c <= end && end <= piece.size()) {
            // Bytes of the form 10xxxxxx continue a UTF-8 character. If either edge falls on one,
            // the text stays empty so that no broken character is emitted.
            const auto boundary = [&](std::size_t o) {
                return o == piece.size() || (static_cast<unsigned char>(piece[o]) & 0xC0) != 0x80;
            };
            if (boundary(c) && boundary(end)) cluster_text = piece.substr(c, end - c);
        }
        if (glyphs.size() == 1) {
            out[first + i].text = std::string(cluster_text);
            continue;
        }
        std::vector<char32_t> chars;
        for (std::size_t at_byte = 0; at_byte < cluster_text.size();)
            chars.push_back(docx::next_char_or_replacement(cluster_text, at_byte));

        // One character per glyph when the cmap accounts for every glyph in order.
        bool matched = glyphs.size() > 1 && glyphs.size() == chars.size();
        std::vector<char32_t> own;
        for (std::size_t k = 0; matched && k < glyphs.size(); ++k) {
            const std::uint32_t id = infos[glyphs[k]].codepoint;
            auto found = std::find_if(chars.begin(), chars.end(), [&](char32_t ch) {
                const auto glyph = facts.glyph_of(ch);
                return glyph && *glyph == id;
            });
            if (found == chars.end())
                matched = false;
            else
                own.push_back(*found);
        }
        if (matched) {
            // Right-to-left glyphs list the characters backwards, so they are reversed before
            // comparing. The comparison also rejects a character found twice: glyphs A, A for the
            // text AB spell AA.
            std::vector<char32_t> spelled = own;
            if (rtl) std::reverse(spelled.begin(), spelled.end());
            matched = spelled == chars;
        }
        if (matched) {
            for (std::size_t k = 0; k < glyphs.size(); ++k) {
                std::string one;
                docx::append_utf8(one, own[k]);
                out[first + glyphs[k]].text = std::move(one);
            }
            continue;
        }
        // Otherwise (a single glyph included) the first advancing glyph takes it all.
        unsigned carrier = glyphs.front();
        // Zero-advance glyphs such as marks are passed over; if none advances, the first glyph
        // stays the carrier. The others keep an empty text, so the cluster is copied only once.
        for (unsigned j : glyphs)
            if (positions[j].x_advance > 0) {
                carrier = j;
                break;
            }
        out[first + carrier].text = std::string(cluster_text);
    }
}

std::vector<ShapedGlyph> shape_with_fallbacks(std::span<const TextShaper* const> faces, std::string_view text) {
    std::vector<ShapedGlyph> out;
    // The first face is required because it takes every character that no face maps. Null entries
    // later in the list are skipped.
    if (faces.empty() || !faces.front()) return out;
    // A stretch of one face within a level run, as byte offsets into the text.
    struct Stretch {
        std::size_t start = 0, end = 0;
        std::uint8_t font = 0;
    };
    std::vector<Stretch> stretches;
    for (const LevelRun& run : visual_level_runs(text)) {
        if (run.start == run.end) continue;
        stretches.clear();
        for (std::size_t at = run.start; at < run.end;) {
            const std::size_t start = at;
            // Cutting the text at run.end keeps the decoder inside the run, while at remains an
            // offset into the whole text.
            const char32_t c = docx::next_char_or_replacement(text.substr(0, run.end), at);
            std::uint8_t font = 0;
            if (is_zero_width_format(c)) {
                // The list holds only this run's stretches, so a zero-width character that opens a
                // run gets face 0.
                if (!stretches.empty()) font = stretches.back().font;
            } else {
                for (std::size_t i = 0; i < faces.size(); ++i)
                    if (faces[i] && faces[i]->maps(c)) {
                        font = static_cast<std::uint8_t>(i);
                        break;
                    }
            }
            // Neighbours with the same face merge. If only face 1 has the check mark, "a", U+2713,
            // U+200D, "b" gives bytes 0 to 1 in face 0, 1 to 7 in face 1 and 7 to 8 in face 0.
            if (!stretches.empty() && stretches.back().font == font)
                stretches.back().end = at;
            else
                stretches.push_back({start, at, font});
        }
        // Stretches of a right-to-left run read from its right end.
        const bool rtl = run.level & 1;
        if (rtl) std::reverse(stretches.begin(), stretches.end());
        // Stretches are shaped separately, so nothing joins or kerns across two faces.
        for (const Stretch& stretch : stretches)
            faces[stretch.font]->shape_piece(text.substr(stretch.start, stretch.end - stretch.start), rtl,
                                             stretch.font, out);
    }
    return out;
}

std::vector<ShapedGlyph> shape_text(std::span<const std::byte> font, std::string_view text) {
    // The font is parsed anew on each call, so a TextShaper kept by the caller is cheaper for many
    // texts. The glyphs own their strings and outlive the shaper.
    const auto shaper = TextShaper::prepare(font);
    if (!shaper) return {};
    return shaper->shape(text);
}

}  // namespace pdfedit
