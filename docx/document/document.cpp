#include "docx/document/document.hpp"

#include "docx/package/part_names.hpp"
#include "docx/xml/root_element.hpp"

namespace docx {

namespace {

// Whether the text's root element is a document element. An empty part, garbage, or
// another part stored under the main part's name (relationships, content types)
// would otherwise open as an empty document that a save would write over the real one.
bool has_document_root(std::string_view text) {
    const auto start = root_element_start(text);
    if (!start) return false;
    const std::size_t name_start = *start + 1;
    const std::size_t name_end = text.find_first_of(" \t\r\n/>", name_start);
    if (name_end == std::string_view::npos) return false;
    return local_name(text.substr(name_start, name_end - name_start)) == "document";
}

}  // namespace

std::optional<std::string> styles_part_name(const Package& package) {
    const std::string& main = package.main_part();
    if (auto rels = package.read_part_text(relationships_part_name(main)))
        if (auto relationship = find_relationship_by_type(*rels, "styles"))
            if (auto target = resolve_relationship_target(main, *relationship); target && package.has_part(*target))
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
    auto body = Body::parse(*text);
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
