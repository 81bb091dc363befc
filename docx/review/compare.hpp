#pragma once
// Comparing two versions of a document body: the revised body with what differs
// from the original shown as tracked insertions and deletions. Pure functions over
// the two main part texts; the caller adopts the result into the revised package.

#include <cstddef>
#include <expected>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace docx {

struct Comparison {
    std::string xml;  // the new main part text
    std::size_t changes = 0;  // changed paragraph pairs plus wholly inserted or deleted blocks
};

// The revised text with the differences from the original marked as tracked changes
// by `author` at `date`. Fails with a sentence when either text is not a body.
std::expected<Comparison, std::string> compare_documents(std::string_view original_xml, std::string_view revised_xml,
                                                         std::string_view author, std::string_view date);

// The words of a text, each with the white space after it; white space at the start
// is a piece of its own.
std::vector<std::string_view> word_tokens(std::string_view text);

// The (a, b) index pairs of a longest common subsequence of two lists, both
// increasing. Common ends are matched first, the rest is split on items that occur
// once in each list, and only a remaining middle small enough for a table is solved
// exactly; a larger one stays unmatched, so memory stays linear in the input.
std::vector<std::pair<std::size_t, std::size_t>> lcs_pairs(std::span<const std::string_view> a,
                                                           std::span<const std::string_view> b);

}  // namespace docx
