#include "docx/document/document.hpp"

#include "docx/package/part_names.hpp"
#include "docx/package/relationships.hpp"
#include "docx/xml/root_element.hpp"

namespace docx {

namespace {

// Whether the text's root element is a document element. An empty part, garbage, or
// another part stored under the main part's name (relationships, content types)
// would otherwise open as an empty document that a save would write over the real one.
bool has_document_root(std::string_view text) {
    const auto name = root_element_name(text);
    return name && local_name(*name) == "document";
}

}  // namespace

std::optional<std::string> styles_part_name(const Package& package) {
    const std::string& main = package.main_part();
    if (auto target = part_for_relationship_type(package, main, "styles"); target && package.has_part(*target))
        return target;
    std::string beside_main(part_folder(main));
    beside_main += "styles.xml";
    if (package.has_part(beside_main)) return beside_main;
    return std::nullopt;
}

std::expected<Document, DocxError> Document::open(std::vector<std::uint8_t> bytes) {
    return open(std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes)));
}

std::expected<Document, DocxError> Document::open(SharedBytes bytes) {
    auto package = Package::from_shared_bytes(std::move(bytes));
    if (!package) return std::unexpected(package.error());
    auto text = package->read_part_text(package->main_part());
    if (!text) return std::unexpected(text.error());
    if (!has_document_root(*text)) return std::unexpected(DocxError::no_document_text());
    auto body = Body::parse_text(std::move(*text));
    if (!body) return std::unexpected(DocxError::part("The document text could not be read: " + body.error()));
    Styles styles;
    if (auto name = styles_part_name(*package)) {
        auto styles_text = package->read_part_text(*name);
        if (!styles_text) return std::unexpected(styles_text.error());
        styles = Styles::parse(*styles_text);
    }
    return Document{std::move(*body), std::move(*package), std::move(styles)};
}

std::expected<SharedBytes, DocxError> Document::save_to_bytes() {
    // Nothing edited: the package's own bytes are the saved file, and the document
    // already is what reopening them would give.
    if (!body.is_changed() && package.overrides().empty()) return package.shared_bytes();
    const std::string xml = body.to_xml();
    const std::string main = package.main_part();
    auto stored = package.read_part_text(main);
    if (!stored) return std::unexpected(saving_error(stored.error()));
    if (xml != *stored) package.set_part_text(main, xml);
    auto written = package.write_zip();
    if (!written) return std::unexpected(written.error());
    auto bytes = std::make_shared<const std::vector<std::uint8_t>>(std::move(*written));
    auto reopened = open(bytes);
    if (!reopened) return std::unexpected(saving_error(reopened.error()));
    *this = std::move(*reopened);
    return bytes;
}

}  // namespace docx
