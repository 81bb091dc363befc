#pragma once
// The four faces document text is always set in, registered as the families "doc",
// "doc-b", "doc-i" and "doc-bi". The family follows bold and italic alone; the font a
// run names is never used.

#include "platform/text_format.hpp"

namespace platform {
class TextSystem;
}

namespace voru {

struct DocumentFamilies {
    platform::FamilyId regular{};
    platform::FamilyId bold{};
    platform::FamilyId italic{};
    platform::FamilyId bold_italic{};

    platform::FamilyId of(bool is_bold, bool is_italic) const;
    // The face number export uses: 0 regular (and any family not one of these), 1 bold,
    // 2 italic, 3 bold italic.
    int face_number(platform::FamilyId family) const;
};

// Registers the embedded document faces and their families, each its own face followed
// by the proportional family's faces as fallbacks. When nothing has set the proportional
// family yet it becomes the regular document face with the embedded symbol face, so that
// bullets, arrows and box characters always have a glyph. The CJK face comes last, read
// from the installed file only when a family first needs it. Registering again, as every
// opened document does, sets the families again over the faces already loaded; no font
// bytes are copied.
DocumentFamilies install_fonts(platform::TextSystem& text);

}  // namespace voru
