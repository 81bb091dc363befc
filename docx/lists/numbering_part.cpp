/*
 * Connects the numbering model to the package that stores it. Reading goes from the relationship
 * to the part name, then to the text and on to the parser, and a failure on the way turns into an
 * empty text. Writing goes through write_related_part with the same relationship type, so what is
 * stored is found again by the next read. Nothing is cached: each call to numbering() reads and
 * parses the part again.
 */
#include "docx/lists/numbering_part.hpp"

#include "docx/package/package.hpp"
#include "docx/package/part_names.hpp"
#include "docx/package/related_parts.hpp"
#include "docx/xml/namespaces.hpp"

namespace docx {

namespace {

constexpr std::string_view numbering_content_type =
    "application/vnd.openxmlformats-officedocument.wordprocessingml.numbering+xml";

}  // namespace

// The view refers to a string with static storage, so its characters stay valid after the lambda
// returns; a plain local string would leave it dangling. Being set during static initialisation,
// it must not be read by the static initialisers of other source files. Each prefix listed in
// mc:Ignorable has to be declared on the root as well. The root is written as an open and a close
// tag, which leaves a place for definitions between them.
const std::string_view empty_numbering_document = [] -> const std::string& {
    static const std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n<w:numbering" +
                                    namespace_declarations({{"wpc", wordprocessing_canvas_namespace},
                                                            {"mc", markup_compatibility_namespace},
                                                            {"o", office_namespace},
                                                            {"r", relationships_namespace},
                                                            {"m", math_namespace},
                                                            {"v", vml_namespace},
                                                            {"wp14", wordprocessing_drawing_2010_namespace},
                                                            {"wp", wordprocessing_drawing_namespace},
                                                            {"w10", word_vml_namespace},
                                                            {"w", wordprocessingml_namespace},
                                                            {"w14", wordml_2010_namespace},
                                                            {"w15", wordml_2012_namespace},
                                                            {"w16se", wordml_symex_namespace},
                                                            {"wpg", wordprocessing_group_namespace},
                                                            {"wpi", wordprocessing_ink_namespace},
                                                            {"wne", wordml_2006_namespace},
                                                            {"wps", wordprocessing_shape_namespace}}) +
                                    " mc:Ignorable=\"w14 w15 w16se wp14\"></w:numbering>";
    return text;
}();

std::optional<std::string> numbering_part_name(const Package& package) {
    return related_part_name(package, relationship_type_uri("numbering"));
}

std::string numbering_xml(const Package& package) {
    const auto name = numbering_part_name(package);
    if (!name) return {};
    auto text = package.read_part_text(*name);
    // A missing part and an unreadable one both give the empty string, so a caller that must tell
    // them apart has to ask numbering_part_name.
    return text ? std::move(*text) : std::string();
}

Numbering numbering(const Package& package) { return parse_numbering(numbering_xml(package)); }

std::expected<void, std::string> set_numbering_xml(Package& package, std::string_view xml) {
    const auto stored = write_related_part(package, relationship_type_uri("numbering"), "numbering.xml",
                                           numbering_content_type, xml, "numbering");
    // Only the error is passed on; what write_related_part returns on success is dropped.
    if (!stored) return std::unexpected(stored.error());
    return {};
}

}  // namespace docx
