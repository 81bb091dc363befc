#include "platform/font_family.hpp"

#include "platform/font_face.hpp"

namespace platform {

namespace {

// Characters that take no room and draw nothing, whatever the fonts say.
bool is_zero_width(char32_t c) { return c == 0x200B || c == 0x200C || c == 0x200D || c == 0x2060 || c == 0xFEFF; }

}  // namespace

FontFamily::FontFamily(std::string name, MissingFaces missing)
    : name_(std::move(name)), missing_(std::move(missing)), pages_((kLastChar >> 8) + 1) {}

void FontFamily::set_faces(std::vector<std::string> fonts, std::vector<FontFamilyMember> members) {
    fonts_ = std::move(fonts);
    members_ = std::move(members);
    for (auto& page : pages_) page.reset();
}

GlyphChoice FontFamily::mapped(char32_t c) const {
    for (const FontFamilyMember& member : members_) {
        if (const std::uint16_t glyph = member.face->glyph_index(c))
            return {member.id, glyph, member.face->advance(glyph), member.face->metrics().units_per_em};
    }
    return {};
}

const GlyphChoice& FontFamily::fill(char32_t c) {
    GlyphChoice choice;
    if (is_zero_width(c) || members_.empty()) {
        choice = {kNoFace, 0, 0, 1};
    } else {
        choice = mapped(c);
        if (choice.units_per_em == 0 && missing_ && missing_(c)) choice = mapped(c);
        if (choice.units_per_em == 0 && c != kReplacement) choice = mapped(kReplacement);
        if (choice.units_per_em == 0) {
            // No face has a replacement character either: the primary face's .notdef.
            const FontFamilyMember& primary = members_.front();
            choice = {primary.id, 0, primary.face->advance(0), primary.face->metrics().units_per_em};
        }
    }
    auto& page = pages_[c >> 8];
    if (!page) page = std::make_unique<Page>();
    return (*page)[c & 0xFF] = choice;
}

}  // namespace platform
