#pragma once
// Glyphs rendered by FreeType at the size they are drawn, packed into single-channel
// textures that ImGui draw lists sample. Textures come from a GlyphTextures, so the atlas
// works without a GPU in tests.

#include "platform/galley.hpp"

#include <cstdint>
#include <imgui.h>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace platform {

class FontFace;

class GlyphTextures {
public:
    virtual ~GlyphTextures() = default;
    // A texture of single-channel coverage, all zero, sampled as white with the coverage
    // as alpha.
    virtual ImTextureID create(int width, int height) = 0;
    // Writes `width` × `height` coverage bytes, rows packed, at (x, y).
    virtual void update(ImTextureID texture, int x, int y, int width, int height, const std::uint8_t* coverage) = 0;
    virtual void destroy(ImTextureID texture) = 0;
};

// Where to draw a glyph, in physical pixels from its pen position on the baseline (y down).
struct AtlasQuad {
    ImTextureID texture = nullptr;
    ImVec2 uv_min, uv_max;
    ImVec2 offset;  // to the top left corner
    ImVec2 size;
};

class GlyphAtlas {
public:
    explicit GlyphAtlas(std::unique_ptr<GlyphTextures> textures);
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // The glyph at `size` physical pixels per em, rendered on first use; none when it has
    // no ink or is too small to see.
    std::optional<AtlasQuad> quad(FontFace& face, FaceId face_id, std::uint16_t glyph, float size);
    // Starts afresh when the pages have grown past their limit; only safe between frames.
    void begin_frame();

private:
    struct Entry {
        int page = -1;  // -1: nothing to draw
        int x = 0, y = 0, width = 0, height = 0;  // in the page
        int left = 0, top = 0;  // bitmap box from the pen, y up
    };
    struct Page {
        ImTextureID texture = nullptr;
        int shelf_top = 0;
        int shelf_height = 0;
        int shelf_end = 0;  // x where the next glyph on the shelf goes
    };

    Entry render(FontFace& face, std::uint16_t glyph, std::uint32_t size_64);
    // Finds room for a box, opening a shelf or a page when needed.
    bool place(int width, int height, Entry& entry);
    void clear();

    std::unique_ptr<GlyphTextures> textures_;
    std::vector<Page> pages_;
    std::unordered_map<std::uint64_t, Entry> entries_;
    std::vector<std::uint8_t> upload_;  // a glyph's coverage with packed rows
};

}  // namespace platform
