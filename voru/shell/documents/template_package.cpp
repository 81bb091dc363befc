/*
 * Turns a template package into a document package, and back, by swapping type strings in the text
 * of its content types part. document_from_template unpacks the bytes, passes that one part
 * through as_document_types and zips the package again, while as_template_types makes the opposite
 * swap. has_macros reads the same part of an open document.
 */
#include "voru/shell/documents/template_package.hpp"

#include "docx/package/package.hpp"
#include "docx/xml/ascii_case.hpp"

#include <string_view>

namespace voru {

namespace {

constexpr std::string_view kContentTypes = "[Content_Types].xml";
constexpr std::string_view kDocumentType = "wordprocessingml.document.main+xml";
constexpr std::string_view kTemplateType = "wordprocessingml.template.main+xml";
constexpr std::string_view kMacroDocumentType = "ms-word.document.macroEnabled.main+xml";
constexpr std::string_view kMacroTemplateType = "ms-word.template.macroEnabledTemplate.main+xml";

// The search resumes behind the inserted text, so a replacement is not scanned again. The step
// uses to.size() because lengths can differ: the macro-enabled template type is eight characters
// longer than the document one.
void replace_all(std::string& text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

}  // namespace

bool is_template_file(const std::filesystem::path& path) {
    const std::string extension = path.filename().extension().native();
    return docx::equal_ignoring_ascii_case(extension, ".dotx") || docx::equal_ignoring_ascii_case(extension, ".dotm");
}

void as_template_types(std::string& content_types) {
    replace_all(content_types, kDocumentType, kTemplateType);
    replace_all(content_types, kMacroDocumentType, kMacroTemplateType);
}

void as_document_types(std::string& content_types) {
    replace_all(content_types, kTemplateType, kDocumentType);
    replace_all(content_types, kMacroTemplateType, kMacroDocumentType);
}

// A content types part that can't be read counts as no macros. A macro-enabled template's type
// doesn't match until as_document_types has rewritten it.
bool has_macros(const docx::Document& document) {
    const auto types = document.package.read_part_text(kContentTypes);
    return types && types->find(kMacroDocumentType) != std::string::npos;
}

std::expected<std::vector<std::uint8_t>, std::string> document_from_template(std::vector<std::uint8_t> bytes) {
    auto package = docx::Package::from_bytes(std::move(bytes));
    if (!package) return std::unexpected(package.error().fmt());
    auto types = package->read_part_text(kContentTypes);
    if (!types) return std::unexpected(types.error().fmt());
    as_document_types(*types);
    package->set_part_text(kContentTypes, *types);
    auto written = package->write_zip();
    if (!written) return std::unexpected(written.error().fmt());
    return std::move(*written);
}

}  // namespace voru
