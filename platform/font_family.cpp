#include "platform/font_family.hpp"

#include "platform/font_face.hpp"

#include <algorithm>
#include <mutex>

namespace platform {

namespace {

// Characters that take no room and draw nothing, whatever the fonts say. An optional
// hyphen is one of them: line building draws a hyphen in its place where a line ends at it.
bool is_zero_width(char32_t c) {
    return c == 0xAD || c == 0x200B || c == 0x200C || c == 0x200D || c == 0x2060 || c == 0xFEFF;
}

std::mutex& fill_lock() {
    static std::mutex lock;
    return lock;
}

}  // namespace

FontFamily::FontFamily(std::string name, MissingFaces missing)
    : name_(std::move(name)), missing_(std::move(missing)), pages_((kLastChar >> 8) + 1) {}

void FontFamily::set_faces(std::vector<std::string> fonts, std::vector<FontFamilyMember> members) {
    // The same faces again (every opened document registers its families anew) keep
    // the choices made.
    const auto same = [](const FontFamilyMember& a, const FontFamilyMember& b) { return a.id == b.id && a.face == b.face; };
    if (fonts == fonts_ && std::ranges::equal(members, members_, same)) return;
    fonts_ = std::move(fonts);
    members_ = std::move(members);
    for (auto& page : pages_) page.store(nullptr, std::memory_order_relaxed);
    owned_pages_.clear();
}

GlyphChoice FontFamily::mapped(char32_t c) const {
    for (const FontFamilyMember& member : members_) {
        if (const std::uint16_t glyph = member.face->glyph_index(c))
            return {member.id, glyph, member.face->advance(glyph), member.face->metrics().units_per_em};
    }
    return {};
}

const GlyphChoice& FontFamily::fill(char32_t c) {
    const std::lock_guard guard(fill_lock());
    Page* page = pages_[c >> 8].load(std::memory_order_acquire);
    if (page && (*page)[c & 0xFF].filled.load(std::memory_order_acquire)) return (*page)[c & 0xFF].choice;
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
    if (!page) {
        page = owned_pages_.emplace_back(std::make_unique<Page>()).get();
        pages_[c >> 8].store(page, std::memory_order_release);
    }
    Slot& slot = (*page)[c & 0xFF];
    slot.choice = choice;
    slot.filled.store(true, std::memory_order_release);
    return slot.choice;
}

}  // namespace platform
