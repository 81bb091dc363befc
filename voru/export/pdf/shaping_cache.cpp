/*
 * Shapes a text for a face once and keeps the glyph list for the next request. A miss prepares the
 * fonts it needs, shapes with the face and its fallbacks, and stores the result, emptying the
 * cache first when it is full.
 */
#include "voru/export/pdf/shaping_cache.hpp"

#include "docx/xml/utf8.hpp"
#include "platform/cjk_face.hpp"

namespace voru {

namespace {

bool text_has_cjk(std::string_view text) {
    // The decoding call moves `at` forward; the loop has no other step.
    for (std::size_t at = 0; at < text.size();)
        if (platform::is_cjk_char(docx::next_char_or_replacement(text, at))) return true;
    return false;
}

}  // namespace

const pdfedit::TextShaper* ShapingCache::shaper(std::uint8_t font) {
    // The flag is separate from the pointer so that an unusable font is tried only once.
    if (!prepared_[font]) {
        shapers_[font] = pdfedit::TextShaper::prepare(face_font_data(font));
        prepared_[font] = true;
    }
    return shapers_[font].get();
}

ShapedGlyphs ShapingCache::shaped(std::uint8_t face, std::string_view text) {
    if (face > 3) face = 0;
    Entries& entries = entries_[face];
    if (auto it = entries.find(text); it != entries.end()) return it->second;
    const std::vector<std::uint8_t> fonts = fallback_fonts(face);
    std::vector<const pdfedit::TextShaper*> shapers;
    // The CJK face is megabytes: prepared only for a text with a character it is for.
    const bool cjk = text_has_cjk(text);
    // A skipped font leaves a null in its place, so positions still match `fonts` when the loop
    // below turns them into font numbers.
    for (const std::uint8_t font : fonts) shapers.push_back(font != kCjkFont || cjk ? shaper(font) : nullptr);
    std::vector<pdfedit::ShapedGlyph> shaped = pdfedit::shape_with_fallbacks(shapers, text);
    for (pdfedit::ShapedGlyph& glyph : shaped) glyph.font = fonts[glyph.font];
    auto glyphs = std::make_shared<const std::vector<pdfedit::ShapedGlyph>>(std::move(shaped));
    // The limit counts all four faces together. Lists already handed out survive the clearing, as
    // they are shared.
    if (size_ >= limit_) {
        for (Entries& each : entries_) each.clear();
        size_ = 0;
    }
    entries.emplace(std::string(text), glyphs);
    ++size_;
    return glyphs;
}

}  // namespace voru
