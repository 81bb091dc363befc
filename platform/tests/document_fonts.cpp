/*
 * Adds the embedded faces to a text system and then builds families from them, each text face
 * falling back to the symbol face. The faces come first because the families name them.
 */
#include "platform/tests/document_fonts.hpp"

#include "platform/embedded_fonts.hpp"

namespace platform::testing {

DocumentFamilies register_document_fonts(TextSystem& text) {
    text.add_font("doc", embedded_font(EmbeddedFont::LiberationSansRegular));
    text.add_font("doc-b", embedded_font(EmbeddedFont::LiberationSansBold));
    text.add_font("doc-i", embedded_font(EmbeddedFont::LiberationSansItalic));
    text.add_font("doc-bi", embedded_font(EmbeddedFont::LiberationSansBoldItalic));
    text.add_font("symbols", embedded_font(EmbeddedFont::DejaVuSans));
    text.set_family("proportional", {"doc", "symbols"});
    // The braces fill DocumentFamilies by position, so this order must follow its fields.
    return {text.set_family("doc", {"doc", "symbols"}), text.set_family("doc-b", {"doc-b", "symbols"}),
            text.set_family("doc-i", {"doc-i", "symbols"}), text.set_family("doc-bi", {"doc-bi", "symbols"}),
            text.set_family("symbols", {"symbols"})};
}

}  // namespace platform::testing
