#include "docx/document/document.hpp"

#include "docx/body/element_budget.hpp"
#include "docx/document/other_texts_budget.hpp"
#include "docx/package/main_text_limit.hpp"
#include "docx/package/part_names.hpp"
#include "docx/package/relationships.hpp"
#include "docx/xml/root_element.hpp"

#include <exception>
#include <optional>
#include <system_error>
#include <thread>

namespace docx {

namespace {

// Whether the text's root element is a document element. An empty part, garbage, or
// another part stored under the main part's name (relationships, content types)
// would otherwise open as an empty document that a save would write over the real one.
bool has_document_root(std::string_view text) {
    const auto name = root_element_name(text);
    return name && local_name(*name) == "document";
}

// The styles of the part of that name, or why they cannot be read.
std::expected<Styles, DocxError> read_styles(const Package& package, const std::string& name) {
    auto text = package.read_part_text(name);
    if (!text) return std::unexpected(text.error());
    return Styles::parse(*text);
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
    if (auto refused = other_texts_over_budget(*package)) return std::unexpected(std::move(*refused));
    // A styles part is read on a thread of its own while the body is parsed (on this
    // thread when no thread can be started).
    const std::optional<std::string> styles_name = styles_part_name(*package);
    std::optional<std::expected<Styles, DocxError>> styles;
    std::exception_ptr styles_failure;
    std::optional<std::expected<Body, std::string>> body;
    ElementBudget budget(max_main_part_size);
    {
        std::optional<std::jthread> styles_reader;
        if (styles_name) {
            try {
                styles_reader.emplace([&] {
                    try {
                        styles = read_styles(*package, *styles_name);
                    } catch (...) {
                        styles_failure = std::current_exception();
                    }
                });
            } catch (const std::system_error&) {
                // Read below, once the body is parsed.
            }
        }
        body = parse_main_text(std::move(*text), budget);
    }
    if (styles_failure) std::rethrow_exception(styles_failure);
    if (budget.exceeded())
        return std::unexpected(DocxError::part(
            "the main document text (" + package->main_part() +
            ") holds so many paragraphs, tables and other elements that it counts as more than the " +
            std::to_string(max_main_part_size >> 20) + " MiB this program opens."));
    if (!*body) return std::unexpected(DocxError::part("The document text could not be read: " + body->error()));
    if (!styles) styles = styles_name ? read_styles(*package, *styles_name) : Styles{};
    if (!*styles) return std::unexpected(styles->error());
    std::shared_ptr<const ParsedSource> stored_body = (*body)->parsed;
    return Document{std::move(**body), std::move(*package), std::move(**styles), std::move(stored_body)};
}

std::expected<SharedBytes, DocxError> Document::save_to_bytes() {
    // Nothing edited: the package's own bytes are the saved file, and the document
    // already is what reopening them would give.
    if (body.parsed == stored_body && !body.is_changed() && package.overrides().empty()) return package.shared_bytes();
    // The body's text together with where its blocks lie in it, so that the body can
    // take the saved text as its source without parsing it again.
    Body::Written body_text = body.written();
    const std::string main = package.main_part();
    auto stored = package.part_text_is(main, body_text.text);
    if (!stored) return std::unexpected(saving_error(stored.error()));
    if (!*stored) package.set_part_text(main, body_text.text);
    // The package holds the text, as stored or anew: the record keeps it packed, and
    // the whole text is let go before the archive is written.
    std::shared_ptr<ParsedSource> record = std::move(body_text.record);
    if (record) record->source = SourceText(std::move(body_text.text));
    std::string().swap(body_text.text);
    auto written = package.write_zip();
    if (!written) return std::unexpected(written.error());
    auto bytes = std::make_shared<const std::vector<std::uint8_t>>(std::move(*written));
    if (!record) {
        auto reopened = open(bytes);
        if (!reopened) return std::unexpected(saving_error(reopened.error()));
        *this = std::move(*reopened);
        return bytes;
    }
    auto saved = Package::from_shared_bytes(bytes);
    if (!saved) return std::unexpected(saving_error(saved.error()));
    Styles saved_styles;
    if (auto name = styles_part_name(*saved)) {
        auto styles_text = saved->read_part_text(*name);
        if (!styles_text) return std::unexpected(saving_error(styles_text.error()));
        saved_styles = Styles::parse(*styles_text);
    }
    package = std::move(*saved);
    styles = std::move(saved_styles);
    body.rebase(std::move(record));
    stored_body = body.parsed;
    return bytes;
}

}  // namespace docx
