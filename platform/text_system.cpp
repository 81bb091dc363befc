/*
 * Keeps the fonts and families that measuring, layout and painting share. Faces and families are
 * numbered by their position in lists that only grow, so an id given out stays valid. A family
 * resolves characters to glyphs, and it can call back into the system to load a font on demand,
 * which add_font then hands to the families listing it. Sizes pass through usable_size before they
 * scale anything.
 */
#include "platform/text_system.hpp"

#include "platform/font_face.hpp"
#include "platform/font_family.hpp"
#include "platform/glyph_atlas.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace platform {

// Capping at kNoFace keeps that value from being given to a real face: ids run from 0 to
// max_faces_ - 1. The first family takes index 0, which is kProportional and the fallback for
// unknown ids.
TextSystem::TextSystem(std::size_t max_faces)
    : max_faces_(std::min<std::size_t>(max_faces, kNoFace)), library_(std::make_unique<FreeTypeLibrary>()) {
    families_.push_back(new_family("proportional", kProportional));
}

// Defined here because the header only forward-declares the types its unique_ptrs delete.
TextSystem::~TextSystem() = default;

std::expected<void, std::string> TextSystem::add_font(std::string_view name, std::span<const std::byte> ttf) {
    // Replaced faces count too: with a limit of 2, a third call is refused even when it reuses a
    // name.
    if (faces_.size() >= max_faces_)
        return std::unexpected("The font " + std::string(name) + " was not loaded: " + std::to_string(max_faces_) +
                               " faces are loaded already, the most there can be.");
    std::unique_ptr<FontFace> face = FontFace::load(library_->get(), ttf);
    if (!face) return std::unexpected("The font " + std::string(name) + " was not loaded: it is not a TrueType font.");
    const auto id = static_cast<FaceId>(faces_.size());
    faces_.push_back(std::move(face));
    auto named = std::ranges::find(font_names_, name, &std::pair<std::string, FaceId>::first);
    if (named == font_names_.end())
        font_names_.emplace_back(name, id);
    else
        named->second = id;
    // Families may list a font before it is registered, and a replaced font changes them.
    for (auto& family : families_) {
        if (std::ranges::find(family->fonts(), name) != family->fonts().end())
            family->set_faces(family->fonts(), members_of(family->fonts()));
    }
    return {};
}

bool TextSystem::has_font(std::string_view name) const {
    return std::ranges::find(font_names_, name, &std::pair<std::string, FaceId>::first) != font_names_.end();
}

void TextSystem::add_font_on_demand(std::string_view name, bool (*wanted)(char32_t), FontReader read) {
    auto known = std::ranges::find(on_demand_, name, &FontOnDemand::name);
    // The insert may move the entries, so `known` is taken anew from its result.
    if (known == on_demand_.end()) known = on_demand_.insert(on_demand_.end(), {std::string(name)});
    *known = {std::string(name), wanted, read, false};
}

std::unique_ptr<FontFamily> TextSystem::new_family(std::string name, FamilyId id) {
    // The callback holds `this`, which stays good because a TextSystem cannot be copied or moved.
    return std::make_unique<FontFamily>(std::move(name), [this, id](char32_t c) { return add_fonts_for(id, c); });
}

bool TextSystem::add_fonts_for(FamilyId family, char32_t c) {
    bool added = false;
    for (FontOnDemand& font : on_demand_) {
        if (font.tried || !font.wanted(c) || has_font(font.name)) continue;
        // A font this family does not list stays untried, so another family can still load it.
        if (std::ranges::find(family_fonts(family), font.name) == family_fonts(family).end()) continue;
        // Marked before reading, so a font that is absent or refused is not read again for every
        // character.
        font.tried = true;
        const std::span<const std::byte> bytes = font.read();
        if (bytes.empty()) continue;
        // add_font also refreshes the faces of the family that is asking, so it can look again
        // once this returns true.
        if (!add_font(font.name, bytes)) continue;
        added = true;
    }
    return added;
}

// Names not registered are skipped: for {"a", "b"} with only "b" loaded, "b" comes first until "a"
// is added.
std::vector<FontFamilyMember> TextSystem::members_of(const std::vector<std::string>& fonts) const {
    std::vector<FontFamilyMember> members;
    for (const std::string& font : fonts) {
        auto named = std::ranges::find(font_names_, font, &std::pair<std::string, FaceId>::first);
        if (named != font_names_.end()) members.push_back({named->second, faces_[named->second].get()});
    }
    return members;
}

FamilyId TextSystem::set_family(std::string_view family, std::vector<std::string> fonts) {
    // Looked up before `fonts` is moved into the family below.
    std::vector<FontFamilyMember> members = members_of(fonts);
    const FamilyId id = family_id(family);
    this->family(id).set_faces(std::move(fonts), std::move(members));
    return id;
}

FamilyId TextSystem::family_id(std::string_view family) {
    auto known = std::ranges::find(families_, family, &FontFamily::name);
    // The id is the index, so the first name after "proportional" gets 1.
    if (known != families_.end()) return FamilyId(known - families_.begin());
    const auto id = static_cast<FamilyId>(families_.size());
    families_.push_back(new_family(std::string(family), id));
    return id;
}

const std::string& TextSystem::family_name(FamilyId family) const {
    const auto index = static_cast<std::size_t>(family);
    assert(index < families_.size() && "a family id of this text system");
    // With asserts compiled out, an unknown id falls back to family 0, which the constructor made.
    return families_[index < families_.size() ? index : 0]->name();
}

const std::vector<std::string>& TextSystem::family_fonts(FamilyId family) const {
    const auto index = static_cast<std::size_t>(family);
    assert(index < families_.size() && "a family id of this text system");
    return families_[index < families_.size() ? index : 0]->fonts();
}

FontFamily& TextSystem::family(FamilyId family) {
    const auto index = static_cast<std::size_t>(family);
    assert(index < families_.size() && "a family id of this text system");
    return *families_[index < families_.size() ? index : 0];
}

GlyphChoice TextSystem::choose(FamilyId family, char32_t c) { return this->family(family).choose(c); }

float TextSystem::measure_char(FamilyId family, float size, char32_t c) {
    return advance_px(this->family(family).choose(c), usable_size(size));
}

// Scales font units to pixels and turns the font's upward y axis downward. With 1000 units per em,
// ascender 800, descender -200 and line gap 100, size 20 gives a scale of 0.02: ascent 16, descent
// 4, gap 2 and row height 22.
FontMetrics TextSystem::font_metrics(FamilyId family, float size) {
    const FontFace* face = this->family(family).primary();
    // A family without faces measures zero throughout, so its rows have height only from a
    // format's line_height.
    if (!face) return {};
    const FaceMetrics& units = face->metrics();
    const float scale = usable_size(size) / static_cast<float>(units.units_per_em);
    FontMetrics metrics;
    metrics.ascent = static_cast<float>(units.ascender) * scale;
    metrics.descent = static_cast<float>(-units.descender) * scale;
    metrics.line_gap = static_cast<float>(units.line_gap) * scale;
    metrics.row_height = metrics.ascent + metrics.descent + metrics.line_gap;
    metrics.underline_y = static_cast<float>(-units.underline_centre) * scale;
    metrics.strikeout_y = static_cast<float>(-units.strikeout_centre) * scale;
    return metrics;
}

void TextSystem::set_pixels_per_point(float pixels_per_point) {
    // Zero, negative, infinite and NaN scales become 1.
    pixels_per_point_ = std::isfinite(pixels_per_point) && pixels_per_point > 0 ? pixels_per_point : 1;
}

void TextSystem::set_glyph_textures(std::unique_ptr<GlyphTextures> textures) {
    atlas_ = std::make_unique<GlyphAtlas>(std::move(textures));
}

GlyphAtlas& TextSystem::glyph_atlas() {
    assert(atlas_ && "glyph textures were set before painting");
    return *atlas_;
}

// Replaced faces are still found here, since add_font never removes one.
FontFace& TextSystem::face(FaceId face) {
    assert(face < faces_.size());
    return *faces_[face];
}

void TextSystem::begin_frame() {
    // There is no atlas until textures are set, as in a run that only measures.
    if (atlas_) atlas_->begin_frame();
}

}  // namespace platform
