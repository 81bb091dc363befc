#include "voru/export/pdf/shaping_cache.hpp"

#include "docx/xml/utf8.hpp"
#include "platform/cjk_face.hpp"
#include "voru/export/pdf/fonts.hpp"

#include <map>
#include <mutex>
#include <string>

namespace voru {

namespace {

struct ShapingCache {
    std::mutex lock;
    std::map<std::pair<std::uint8_t, std::string>, ShapedGlyphs, std::less<>> entries;
};

// Deliberately never destroyed: no exit-time destructor can race a late caller.
ShapingCache& cache() {
    static ShapingCache* instance = new ShapingCache;
    return *instance;
}

bool text_has_cjk(std::string_view text) {
    for (std::size_t at = 0; at < text.size();)
        if (platform::is_cjk_char(docx::next_char_or_replacement(text, at))) return true;
    return false;
}

struct KeyView {
    std::uint8_t face;
    std::string_view text;
};

bool operator<(const std::pair<std::uint8_t, std::string>& a, const KeyView& b) {
    return a.first != b.face ? a.first < b.face : std::string_view(a.second) < b.text;
}
bool operator<(const KeyView& a, const std::pair<std::uint8_t, std::string>& b) {
    return a.face != b.first ? a.face < b.first : a.text < std::string_view(b.second);
}

}  // namespace

ShapedGlyphs shaped_text(std::uint8_t face, std::string_view text, const PreparedShaper& prepared) {
    ShapingCache& c = cache();
    {
        std::lock_guard guard(c.lock);
        if (auto it = c.entries.find(KeyView{face, text}); it != c.entries.end()) return it->second;
    }
    const std::vector<std::uint8_t> fonts = fallback_fonts(face);
    std::vector<const pdfedit::TextShaper*> shapers;
    // The CJK face is megabytes: prepared only for a text with a character it is for.
    const bool cjk = text_has_cjk(text);
    for (const std::uint8_t font : fonts) shapers.push_back(font != kCjkFont || cjk ? prepared(font) : nullptr);
    std::vector<pdfedit::ShapedGlyph> shaped = pdfedit::shape_with_fallbacks(shapers, text);
    for (pdfedit::ShapedGlyph& glyph : shaped) glyph.font = fonts[glyph.font];
    auto glyphs = std::make_shared<const std::vector<pdfedit::ShapedGlyph>>(std::move(shaped));
    std::lock_guard guard(c.lock);
    if (c.entries.size() >= kShapingCacheLimit) c.entries.clear();
    c.entries.insert_or_assign({face, std::string(text)}, glyphs);
    return glyphs;
}

ShapedGlyphs shaped_text(std::uint8_t face, std::string_view text) {
    std::vector<std::unique_ptr<pdfedit::TextShaper>> shapers;
    return shaped_text(face, text, [&](std::uint8_t font) {
        shapers.push_back(pdfedit::TextShaper::prepare(face_font_data(font)));
        return shapers.back().get();
    });
}

std::size_t shaping_cache_size() {
    ShapingCache& c = cache();
    std::lock_guard guard(c.lock);
    return c.entries.size();
}

}  // namespace voru
