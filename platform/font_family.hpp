#pragma once
// The glyph a font family draws each character with: the first of its faces that maps the
// character, else a replacement glyph. Choices are cached per character. Several threads
// may choose at once (layout breaks paragraphs on every core); setting the faces may not
// run beside them.

#include "platform/galley.hpp"

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class FontFace;

struct FontFamilyMember {
    FaceId id;
    const FontFace* face;
};

class FontFamily {
public:
    // Called with a character none of the family's faces maps; true when it gave the
    // family more faces (through set_faces), so that the character is looked up again.
    using MissingFaces = std::function<bool(char32_t)>;

    explicit FontFamily(std::string name, MissingFaces missing = {});

    const std::string& name() const { return name_; }
    // The registered font names, primary first, as the family was last set.
    const std::vector<std::string>& fonts() const { return fonts_; }
    // Replaces the faces (the fonts' registered faces, in order) and forgets cached
    // choices, unless the faces are the ones it has.
    void set_faces(std::vector<std::string> fonts, std::vector<FontFamilyMember> members);

    const GlyphChoice& choose(char32_t c) {
        if (c > kLastChar) c = kReplacement;
        if (const Page* page = pages_[c >> 8].load(std::memory_order_acquire)) {
            const Slot& cached = (*page)[c & 0xFF];
            if (cached.filled.load(std::memory_order_acquire)) return cached.choice;
        }
        return fill(c);
    }
    // The first face, whose metrics the family's rows use; null for an empty family.
    const FontFace* primary() const { return members_.empty() ? nullptr : members_.front().face; }

private:
    static constexpr char32_t kLastChar = 0x10FFFF;
    static constexpr char32_t kReplacement = 0xFFFD;
    // A choice is written once, before `filled` is set, and never changes after.
    struct Slot {
        GlyphChoice choice;
        std::atomic<bool> filled{false};
    };
    using Page = std::array<Slot, 256>;

    // Chooses under a lock shared by every family: the faces behind them are not safe
    // to read from two threads at once.
    const GlyphChoice& fill(char32_t c);
    GlyphChoice mapped(char32_t c) const;

    std::string name_;
    MissingFaces missing_;
    std::vector<std::string> fonts_;
    std::vector<FontFamilyMember> members_;
    std::vector<std::atomic<Page*>> pages_;  // null until a character of the page is chosen
    std::vector<std::unique_ptr<Page>> owned_pages_;
};

}  // namespace platform
