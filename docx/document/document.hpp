#pragma once
// An opened document: its package, the parsed main text and the parsed styles.

#include "docx/body/body.hpp"
#include "docx/package/package.hpp"
#include "docx/styles/styles.hpp"

#include <cstdint>
#include <expected>
#include <vector>

namespace docx {

struct Document {
    Body body;
    Package package;
    Styles styles;  // empty when the package has no styles part
    // The parsed text the package's main part holds. A body that counts as unchanged
    // against another text (one it took over whole, or an undo step from before a
    // save) still has to be written.
    std::shared_ptr<const ParsedSource> stored_body;

    // Opens a package from a file's bytes: the main part and the styles are parsed,
    // nothing else is read. A main part whose root is not a document element has no
    // document text.
    static std::expected<Document, DocxError> open(std::vector<std::uint8_t> bytes);
    static std::expected<Document, DocxError> open(SharedBytes bytes);

    // The bytes of the saved package. The main part is stored anew only when its text
    // changed, every other untouched entry is copied as stored. On success the
    // document is what reopening those bytes gives, and shares them: its package and
    // styles are read from them, and the body takes the saved text as its source
    // without parsing it again (its blocks, tracking and ids stay). Every failure is a
    // Save error and changes nothing.
    std::expected<SharedBytes, DocxError> save_to_bytes();
};

// The styles part of a package: the target of the main part's styles relationship,
// else "styles.xml" beside the main part when there is one.
std::optional<std::string> styles_part_name(const Package& package);

}  // namespace docx
