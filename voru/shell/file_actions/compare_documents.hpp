#pragma once
// Comparing the document with an earlier version: a new, unsaved document holding this
// one's text with the differences from the earlier version as tracked changes.

#include "voru/shell/app/app.hpp"

#include <cstdint>
#include <expected>
#include <string>
#include <vector>

namespace voru {

struct ComparedDocument {
    std::vector<std::uint8_t> bytes;
    std::size_t differences = 0;
};

// The current document with the differences from `original` marked as tracked changes
// by `author` at `date`; the current document is left as it is.
std::expected<ComparedDocument, std::string> compared_document(const docx::Document& original,
                                                               const docx::Document& current,
                                                               std::string_view author, std::string_view date);

// The dialog that chooses the earlier version, then the comparison opened in place of
// the document (once the user allows it) with the Changes pane.
void compare_with_earlier_version(App& app);

}  // namespace voru
