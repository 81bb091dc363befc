#include "docx/lists/numbering_part.hpp"

#include "docx/package/package.hpp"
#include "docx/package/part_names.hpp"
#include "docx/package/related_parts.hpp"

namespace docx {

namespace {

constexpr std::string_view numbering_content_type =
    "application/vnd.openxmlformats-officedocument.wordprocessingml.numbering+xml";

}  // namespace

const std::string_view empty_numbering_document =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
    "<w:numbering"
    " xmlns:wpc=\"http://schemas.microsoft.com/office/word/2010/wordprocessingCanvas\""
    " xmlns:mc=\"http://schemas.openxmlformats.org/markup-compatibility/2006\""
    " xmlns:o=\"urn:schemas-microsoft-com:office:office\""
    " xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\""
    " xmlns:m=\"http://schemas.openxmlformats.org/officeDocument/2006/math\""
    " xmlns:v=\"urn:schemas-microsoft-com:vml\""
    " xmlns:wp14=\"http://schemas.microsoft.com/office/word/2010/wordprocessingDrawing\""
    " xmlns:wp=\"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing\""
    " xmlns:w10=\"urn:schemas-microsoft-com:office:word\""
    " xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\""
    " xmlns:w14=\"http://schemas.microsoft.com/office/word/2010/wordml\""
    " xmlns:w15=\"http://schemas.microsoft.com/office/word/2012/wordml\""
    " xmlns:w16se=\"http://schemas.microsoft.com/office/word/2015/wordml/symex\""
    " xmlns:wpg=\"http://schemas.microsoft.com/office/word/2010/wordprocessingGroup\""
    " xmlns:wpi=\"http://schemas.microsoft.com/office/word/2010/wordprocessingInk\""
    " xmlns:wne=\"http://schemas.microsoft.com/office/word/2006/wordml\""
    " xmlns:wps=\"http://schemas.microsoft.com/office/word/2010/wordprocessingShape\""
    " mc:Ignorable=\"w14 w15 w16se wp14\"></w:numbering>";

std::optional<std::string> numbering_part_name(const Package& package) {
    return related_part_name(package, relationship_type_uri("numbering"));
}

std::string numbering_xml(const Package& package) {
    const auto name = numbering_part_name(package);
    if (!name) return {};
    auto text = package.read_part_text(*name);
    return text ? std::move(*text) : std::string();
}

Numbering numbering(const Package& package) { return parse_numbering(numbering_xml(package)); }

std::expected<void, std::string> set_numbering_xml(Package& package, std::string_view xml) {
    const auto stored =
        write_related_part(package, relationship_type_uri("numbering"), "numbering.xml", numbering_content_type, xml);
    if (!stored) return std::unexpected(stored.error());
    return {};
}

}  // namespace docx
