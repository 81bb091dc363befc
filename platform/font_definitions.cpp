/*
 * Builds the set of named fonts and the families that refer to them by name. The defaults point at
 * embedded bytes, while set_font stores bytes that the entry owns.
 */
#include "platform/font_definitions.hpp"

#include "platform/embedded_fonts.hpp"
#include "platform/font_face.hpp"

#include <utility>

namespace platform {

void FontDefinitions::set_font(std::string name, std::vector<std::byte> bytes) {
    auto owned = std::make_shared<const std::vector<std::byte>>(std::move(bytes));
    // The span must view the shared vector, as `bytes` has been moved from. Copies of the entry
    // share that vector, so their spans stay valid.
    FontData data{.bytes = std::span<const std::byte>(*owned), .owned = owned, .face_index = 0};
    font_data.insert_or_assign(std::move(name), std::move(data));
}

bool is_font_file(std::span<const std::byte> bytes) {
    FreeTypeLibrary library;
    // The temporary face is destroyed before `library`, which has to outlive it.
    return FontFace::load(library.get(), bytes) != nullptr;
}

FontDefinitions default_font_definitions() {
    FontDefinitions definitions;
    // `owned` stays null here because embedded bytes are static.
    definitions.font_data["sans"].bytes = embedded_font(EmbeddedFont::LiberationSansRegular);
    definitions.font_data["symbols"].bytes = embedded_font(EmbeddedFont::DejaVuSans);
    definitions.font_data["mono"].bytes = embedded_font(EmbeddedFont::DejaVuSansMono);
    definitions.font_data["sans-italic"].bytes = embedded_font(EmbeddedFont::LiberationSansItalic);
    definitions.families[kProportionalFamily] = {"sans", "symbols"};
    definitions.families[kMonospaceFamily] = {"mono", "symbols"};
    definitions.families[kProportionalItalicFamily] = {"sans-italic", "symbols"};
    return definitions;
}

}  // namespace platform
