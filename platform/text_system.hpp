#pragma once
// Fonts, font families, measuring and layout of text, with the glyph atlas that paints it.
// One TextSystem per UI thread (and per headless run or test); it needs no window or GL
// context until something is painted. Measuring and layout may run on several threads at
// once (layout breaks paragraphs on every core); everything else belongs to one thread.

#include "platform/galley.hpp"
#include "platform/text_format.hpp"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <expected>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class FontFace;
class FontFamily;
struct FontFamilyMember;
class FreeTypeLibrary;
class GlyphAtlas;
class GlyphTextures;

// A family's vertical metrics at a size, in pixels.
struct FontMetrics {
    float ascent = 0;  // above the baseline
    float descent = 0;  // below the baseline
    float line_gap = 0;
    float row_height = 0;  // ascent + descent + line gap: a row's natural height
    float underline_y = 0;  // centre of an underline, down from the baseline
    float strikeout_y = 0;  // centre of a strikethrough, down from the baseline (negative)
};

class TextSystem {
public:
    // `max_faces` is the most faces it holds: every id FaceId has, unless a test asks for
    // fewer.
    explicit TextSystem(std::size_t max_faces = kNoFace);
    ~TextSystem();
    TextSystem(const TextSystem&) = delete;
    TextSystem& operator=(const TextSystem&) = delete;

    // Registers a TrueType file under a name. The bytes are used in place and must outlive
    // the system (embedded font data does). Registering a name again replaces its face in
    // every family that lists it. Bytes that are not a TrueType font, or a face past
    // the most the system holds, are refused with a sentence, and nothing changes.
    std::expected<void, std::string> add_font(std::string_view name, std::span<const std::byte> ttf);
    bool has_font(std::string_view name) const;
    // Registers a font that is read only when a family listing it first meets a character
    // that `wanted` accepts and that none of the family's loaded faces map. `read` gives
    // bytes that outlive the system, or none when the font is not there; it is called at
    // most once per system. Registering the name again replaces the earlier entry.
    using FontReader = std::span<const std::byte> (*)();
    void add_font_on_demand(std::string_view name, bool (*wanted)(char32_t), FontReader read);
    // How many faces are loaded, replaced ones included, so that callers can check a font
    // is loaded once.
    std::size_t face_count() const { return faces_.size(); }
    // Sets a family to registered fonts, primary first, then fallbacks, replacing any
    // earlier family of that name.
    FamilyId set_family(std::string_view family, std::vector<std::string> fonts);
    // The id of a family name; a family not set yet has no faces and draws nothing.
    FamilyId family_id(std::string_view family);
    const std::string& family_name(FamilyId family) const;
    // The registered font names of a family, primary first, as it was last set.
    const std::vector<std::string>& family_fonts(FamilyId family) const;

    // One character's advance at `size` pixels per em: the font's own advance, unhinted and
    // unrounded, without kerning; exactly the advance of its glyph in a galley.
    float measure_char(FamilyId family, float size, char32_t c);
    // Metrics of the family's primary face.
    FontMetrics font_metrics(FamilyId family, float size);
    // The glyph the family draws `c` with.
    GlyphChoice choose(FamilyId family, char32_t c);
    std::shared_ptr<const Galley> layout(LayoutJob job);
    // The same, with the galley's characters and their font choices kept as indices into
    // `palette` when it holds them all, so that galleys laid out together (the lines of a
    // paragraph) keep each once between them.
    std::shared_ptr<const Galley> layout(LayoutJob job, std::shared_ptr<const GlyphPalette> palette);
    // The size layout gives the galley of `job`, worked out without the galley (not counted
    // among the layout calls).
    Size layout_size(const LayoutJob& job);
    // A palette of `choices` with the styles of `formats` (each with its font's extent, as
    // layout takes it), for the lines of one paragraph.
    std::shared_ptr<const GlyphPalette> palette(std::vector<CharChoice> choices,
                                                std::span<const TextFormat> formats);
    // How many jobs this system has laid out, so that callers can check how often they
    // shape.
    std::uint64_t layout_calls() const { return layout_calls_.load(std::memory_order_relaxed); }

    // Physical pixels per layout pixel. Painting rasterises at size × this; layout never
    // depends on it.
    float pixels_per_point() const { return pixels_per_point_; }
    void set_pixels_per_point(float pixels_per_point);

    // Where glyph atlas pages live; painting needs it, measuring and layout do not.
    void set_glyph_textures(std::unique_ptr<GlyphTextures> textures);
    bool has_glyph_textures() const { return atlas_ != nullptr; }
    GlyphAtlas& glyph_atlas();
    FontFace& face(FaceId face);
    // Call at the start of each frame, before painting: an atlas grown past its limit starts
    // afresh then, when no draw list still refers to its pages.
    void begin_frame();

private:
    struct SectionLayout;
    // What placing each section of `job` needs, with its font's extent when `extents` is given.
    std::vector<SectionLayout> section_layouts(const LayoutJob& job, std::vector<SectionExtent>* extents);
    FontFamily& family(FamilyId family);
    std::unique_ptr<FontFamily> new_family(std::string name, FamilyId id);
    // Reads the fonts on demand that the family lists and that wait for `c`; true when
    // one of them was added.
    bool add_fonts_for(FamilyId family, char32_t c);
    // The registered faces of the named fonts, in order.
    std::vector<FontFamilyMember> members_of(const std::vector<std::string>& fonts) const;

    std::size_t max_faces_;
    std::unique_ptr<FreeTypeLibrary> library_;
    std::vector<std::unique_ptr<FontFace>> faces_;  // by FaceId; replaced faces stay for old galleys
    std::vector<std::pair<std::string, FaceId>> font_names_;
    std::vector<std::unique_ptr<FontFamily>> families_;  // by FamilyId
    struct FontOnDemand {
        std::string name;
        bool (*wanted)(char32_t) = nullptr;
        FontReader read = nullptr;
        bool tried = false;
    };
    std::vector<FontOnDemand> on_demand_;
    std::unique_ptr<GlyphAtlas> atlas_;
    float pixels_per_point_ = 1;
    std::atomic<std::uint64_t> layout_calls_{0};
};

}  // namespace platform
