#pragma once
// The mail merge of one open document: its recipient list, which columns stand for
// the address fields, the row the preview shows and, while the preview is on, the
// letter as it was. It lives with the document while it is open and is never saved.

#include "docx/body/body.hpp"
#include "docx/merge/recipients.hpp"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace docx {

// The main document type chosen when the merge starts.
enum class MergeDocumentType : std::uint8_t { Letters = 0, Directory = 1, Normal = 2 };

struct MergeState {
    std::optional<Recipients> recipients;
    FieldMatches field_matches;
    std::size_t previewed_row = 0;
    // The letter's document.xml text; present exactly while the preview is on.
    std::optional<std::string> kept_letter_body;
    // The letter's body itself, put back whole when the preview goes off: its blocks,
    // sources and ids as they were, so that a save afterwards writes the very bytes a
    // save without previewing would.
    std::optional<Body> kept_letter;
    MergeDocumentType document_type = MergeDocumentType::Letters;
};

}  // namespace docx
