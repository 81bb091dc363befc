#pragma once
// The table of authorities: TA marks (long form with citation, short form and
// category; short form alone), the authorities they cite, and the table of one
// category with its heading and the pages citing each authority. Page numbers come
// from the caller, one per body block.

#include "docx/references/index.hpp"

#include <cstddef>
#include <cstdint>
#include <expected>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace docx {

struct Document;

struct AuthorityMark {
    std::string long_citation;
    std::string short_citation;  // empty for none
    std::uint8_t category = 1;
};

struct Authority {
    std::string long_citation;  // trimmed
    std::string short_citation;  // trimmed; empty without one
    std::uint8_t category = 1;  // 1 or more
    std::vector<std::size_t> blocks;  // body block of each mark, in document order

    bool operator==(const Authority&) const = default;
};

// The heading of a category: "Cases", "Statutes", ... for 1 to 7 (0 as 1), the number
// itself from 8 on.
std::string authority_category_heading(std::uint8_t category);

// The runs of a TA field for a mark, in its long or its short form.
std::string ta_field_xml(const AuthorityMark& mark, bool short_form);

// The authorities the TA marks of a document text cite, in order of first appearance.
std::vector<Authority> collect_ta_marks(std::string_view document_xml);

// Whether some TA mark of a document text has this category.
bool has_ta_category(std::string_view document_xml, std::uint8_t category);

// The table of one category: its heading, then one line per authority with its pages
// ("passim" at five or more distinct pages when `passim`). Nothing at all for a
// category without authorities. The right tab stands at `tab_position`, at least 1440.
IndexBlocks build_table_of_authorities(std::string_view document_xml, std::uint8_t category, bool passim,
                                       std::span<const std::uint32_t> pages, std::uint32_t tab_position);

// Inserts one table per category that has authorities (category 1 alone when none
// has) before body block `before`. The number of tables, or why nothing was inserted.
std::expected<std::size_t, std::string> insert_table_of_authorities(Document& document, std::size_t before,
                                                                    std::span<const std::uint32_t> pages,
                                                                    std::uint32_t text_width);

// Rebuilds every top-level TOA field from the marks of the category its \c names
// (1 when that is missing, not a number, 0 or above 255). The number of tables rebuilt, or
// why nothing changed.
std::expected<std::size_t, std::string> update_tables_of_authorities(Document& document,
                                                                     std::span<const std::uint32_t> pages,
                                                                     std::uint32_t text_width);

}  // namespace docx
