/*
 * Loads the document faces into the text system and ties each bold and italic combination to a
 * family id. Installing first settles the shared fallback list, then builds the four families on
 * it; the returned ids serve both to choose a family for a run and to turn a family back into an
 * export face number.
 */
#include "voru/layout/session/document_fonts.hpp"

#include "platform/cjk_face.hpp"
#include "platform/embedded_fonts.hpp"
#include "platform/text_system.hpp"

#include <string>
#include <vector>

namespace voru {

namespace {

struct DocumentFace {
    const char* family;
    platform::EmbeddedFont font;
};

// The order matters: `install_fonts` returns the ids by index into the regular, bold, italic and
// bold italic fields, so moving a row would swap styles.
constexpr DocumentFace kDocumentFaces[] = {
    {"doc", platform::EmbeddedFont::LiberationSansRegular},
    {"doc-b", platform::EmbeddedFont::LiberationSansBold},
    {"doc-i", platform::EmbeddedFont::LiberationSansItalic},
    {"doc-bi", platform::EmbeddedFont::LiberationSansBoldItalic},
};

constexpr const char* kSansFont = "sans";
constexpr const char* kSymbolFont = "symbols";
constexpr const char* kCjkFont = "cjk";

}  // namespace

platform::FamilyId DocumentFamilies::of(bool is_bold, bool is_italic) const {
    if (is_bold) return is_italic ? bold_italic : bold;
    return is_italic ? italic : regular;
}

int DocumentFamilies::face_number(platform::FamilyId family) const {
    if (family == bold_italic) return 3;
    if (family == bold) return 1;
    if (family == italic) return 2;
    return 0;
}

DocumentFamilies install_fonts(platform::TextSystem& text) {
    std::vector<std::string> fallbacks = text.family_fonts(platform::kProportional);
    if (fallbacks.empty()) {
        text.add_font(kSansFont, platform::embedded_font(platform::EmbeddedFont::LiberationSansRegular));
        text.add_font(kSymbolFont, platform::embedded_font(platform::EmbeddedFont::DejaVuSans));
        fallbacks = {kSansFont, kSymbolFont};
        text.set_family("proportional", fallbacks);
    }
    // Chinese, Japanese and Korean after every other face, read when text first needs it.
    if (!text.has_font(kCjkFont)) text.add_font_on_demand(kCjkFont, platform::is_cjk_char, platform::cjk_face);
    // Added only to the local list, after the proportional family may have been set from it, so
    // the document families get this fallback last.
    fallbacks.emplace_back(kCjkFont);
    platform::FamilyId ids[4];
    for (std::size_t i = 0; i < 4; ++i) {
        const DocumentFace& face = kDocumentFaces[i];
        // Every document shares the faces: loading them again would only grow the system.
        if (!text.has_font(face.family)) text.add_font(face.family, platform::embedded_font(face.font));
        // The face's own font leads the list, so fallbacks serve only characters it lacks.
        std::vector<std::string> fonts{face.family};
        fonts.insert(fonts.end(), fallbacks.begin(), fallbacks.end());
        ids[i] = text.set_family(face.family, std::move(fonts));
    }
    return {ids[0], ids[1], ids[2], ids[3]};
}

}  // namespace voru
