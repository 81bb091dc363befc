/*
 * Keeps rendered glyphs in square texture pages and hands out the quads that draw them. On a miss,
 * quad has render rasterise the glyph, find room through place and upload the pixels; the stored
 * entry then serves later calls. Entries refer to pages by index, so both are emptied together.
 * begin_frame may destroy textures that earlier quads name, so it belongs before a frame's first
 * quad.
 */
#include "platform/glyph_atlas.hpp"

#include "platform/font_face.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

constexpr int kPageSize = 1024;
constexpr int kPadding = 1;  // empty texels around each glyph, so filtering never bleeds
// More pages than this are dropped at the next frame start (zooming leaves old sizes behind).
constexpr std::size_t kPageLimit = 4;
// Larger glyphs are rendered at this size and drawn scaled up: hostile sizes must not make
// huge bitmaps.
constexpr float kLargestRender = 256;
// Below this a glyph is not drawn at all.
constexpr float kSmallestDrawn = 0.5f;

}  // namespace

GlyphAtlas::GlyphAtlas(std::unique_ptr<GlyphTextures> textures) : textures_(std::move(textures)) {}

GlyphAtlas::~GlyphAtlas() { clear(); }

void GlyphAtlas::clear() {
    for (const Page& page : pages_) textures_->destroy(page.texture);
    pages_.clear();
    entries_.clear();
}

void GlyphAtlas::begin_frame() {
    // The limit is checked only here, so a frame may run past it; with five pages, all are dropped
    // and glyphs are rendered again on demand.
    if (pages_.size() > kPageLimit) clear();
}

std::optional<AtlasQuad> GlyphAtlas::quad(FontFace& face, FaceId face_id, std::uint16_t glyph, float size) {
    if (!(size >= kSmallestDrawn)) return std::nullopt;
    const float rendered = std::min(size, kLargestRender);
    // Sizes are told apart in 64ths of a pixel: 12.3 becomes 787. The cap keeps this at 16384 or
    // less, clear of the glyph bits in the key.
    const auto size_64 = static_cast<std::uint32_t>(std::lround(rendered * 64));
    const std::uint64_t key = (std::uint64_t{face_id} << 48) | (std::uint64_t{glyph} << 32) | size_64;
    auto found = entries_.find(key);
    // The result is stored even when there is no bitmap, so such a glyph is not tried again until
    // the atlas is cleared.
    if (found == entries_.end()) found = entries_.emplace(key, render(face, glyph, size_64)).first;
    const Entry& entry = found->second;
    if (entry.page < 0) return std::nullopt;

    const float scale = size > kLargestRender ? size / kLargestRender : 1;
    constexpr float texel = 1.0f / kPageSize;
    AtlasQuad quad;
    quad.texture = pages_[static_cast<std::size_t>(entry.page)].texture;
    quad.uv_min = {static_cast<float>(entry.x) * texel, static_cast<float>(entry.y) * texel};
    quad.uv_max = {static_cast<float>(entry.x + entry.width) * texel,
                   static_cast<float>(entry.y + entry.height) * texel};
    // The negation puts a positive top above the baseline, as y grows downwards. At size 512 the
    // scale is 2, so offsets and extents double.
    quad.offset = {static_cast<float>(entry.left) * scale, static_cast<float>(-entry.top) * scale};
    quad.size = {static_cast<float>(entry.width) * scale, static_cast<float>(entry.height) * scale};
    return quad;
}

GlyphAtlas::Entry GlyphAtlas::render(FontFace& face, std::uint16_t glyph, std::uint32_t size_64) {
    Entry entry;
    const std::optional<GlyphBitmap> bitmap = face.render(glyph, size_64);
    if (!bitmap || bitmap->width <= 0 || bitmap->height <= 0) return entry;
    if (!place(bitmap->width, bitmap->height, entry)) return Entry{};
    entry.left = bitmap->left;
    entry.top = bitmap->top;
    const auto width = static_cast<std::size_t>(bitmap->width);
    upload_.resize(width * static_cast<std::size_t>(bitmap->height));
    for (int row = 0; row < bitmap->height; ++row) {
        const std::uint8_t* source = bitmap->pixels + static_cast<std::ptrdiff_t>(row) * bitmap->pitch;
        std::copy(source, source + width, upload_.begin() + static_cast<std::ptrdiff_t>(row * width));
    }
    textures_->update(pages_[static_cast<std::size_t>(entry.page)].texture, entry.x, entry.y, entry.width, entry.height,
                      upload_.data());
    return entry;
}

bool GlyphAtlas::place(int width, int height, Entry& entry) {
    const int padded_width = width + kPadding;
    const int padded_height = height + kPadding;
    // A glyph over 1022 texels either way would not fit even an empty page; refusing it here
    // leaves the pages untouched.
    if (padded_width + kPadding > kPageSize || padded_height + kPadding > kPageSize) return false;
    Page* page = pages_.empty() ? nullptr : &pages_.back();
    if (page && page->shelf_end + padded_width + kPadding > kPageSize) {
        // Next shelf down.
        page->shelf_top += page->shelf_height;
        page->shelf_height = 0;
        page->shelf_end = 0;
    }
    if (!page || page->shelf_top + padded_height + kPadding > kPageSize) {
        pages_.push_back({textures_->create(kPageSize, kPageSize), 0, 0, 0});
        // Adding a page can move the others in memory, so the pointer is taken anew.
        page = &pages_.back();
    }
    entry.page = static_cast<int>(pages_.size() - 1);
    // A glyph 10 wide at x 1 leaves shelf_end at 11, so the next starts at 12 with texel 11 empty.
    entry.x = page->shelf_end + kPadding;
    entry.y = page->shelf_top + kPadding;
    entry.width = width;
    entry.height = height;
    page->shelf_end += padded_width;
    page->shelf_height = std::max(page->shelf_height, padded_height);
    return true;
}

}  // namespace platform
