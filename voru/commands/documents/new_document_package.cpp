/*
 * Builds a package by opening the blank document, replacing its body with markup assembled here
 * and saving the result to bytes. A failure at opening, parsing or saving gives none.
 */
#include "voru/commands/documents/new_document_package.hpp"

#include "docx/document/document.hpp"
#include "docx/package/blank.hpp"
#include "docx/xml/namespaces.hpp"

namespace voru {

std::optional<std::pair<std::vector<std::uint8_t>, std::string>> build_document_package(
    std::string_view body_xml, std::string_view section_properties_xml, std::string file_name) {
    std::expected<docx::Document, docx::DocxError> document = docx::Document::open(docx::blank_docx());
    if (!document) return std::nullopt;
    // The root declares the w and r prefixes, so the markup passed in may use both without
    // declaring them. The section properties come last in the body.
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<w:document xmlns:w=\"";
    text.append(docx::wordprocessingml_namespace).append("\" xmlns:r=\"").append(docx::relationships_namespace);
    text.append("\"><w:body>").append(body_xml).append(section_properties_xml).append("</w:body></w:document>");
    if (!document->body.adopt_xml(text)) return std::nullopt;
    const auto bytes = document->save_to_bytes();
    if (!bytes) return std::nullopt;
    return std::pair(std::vector<std::uint8_t>(**bytes), std::move(file_name));
}

}  // namespace voru
