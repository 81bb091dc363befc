#pragma once
// The orders of texts that the program compares and sorts: cell and field values,
// table-sort numbers, index entries and bibliography author lists. The orders over
// whole records (table rows, styles, sources) sit beside their records and compare
// through these.

#include <compare>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace docx {

// A cell or field value read as a number: trimmed of white space, every "," removed
// and one leading "$" skipped, then a finite decimal number (a lone "$" is none).
std::optional<double> parse_cell_number(std::string_view text);

// Numbers by value when both read as numbers; every number before every other text;
// two texts by their lower-case forms (full Unicode mapping) byte by byte, a prefix
// first, untrimmed. Comparing a number with a word as texts would not be transitive
// (9 < 10 by value, 10 < 2a and 2a < 9 as texts); with the numbers first it is a
// strict weak order, fit for a sort.
std::weak_ordering compare_cell_values(std::string_view a, std::string_view b);

// A cell text read as a number for sorting: trimmed of white space; "(…)" negates
// what it holds (accounting style); blanks, "$", "%", ",", "£" and "€" are dropped
// wherever they stand. What remains is an optional sign and then only digits and
// points, at least one digit, reading as a decimal number. Anything else is no number.
std::optional<double> parse_sort_number(std::string_view text);

// True when index entry `a` goes before `b`: lower-case forms by bytes, then the
// texts themselves, so entries equal but for case come out capitals first. A strict
// weak order.
bool compare_index_entries(std::string_view a, std::string_view b);

// One person of a bibliography author list.
struct Person {
    std::string last;
    std::string first;
    std::string middle;  // middle names joined with single spaces

    bool operator==(const Person&) const = default;
};

// A source's authors: persons, or one corporate name (both may be empty).
struct AuthorList {
    std::vector<Person> persons;
    std::string corporate;

    bool operator==(const AuthorList&) const = default;
};

// Reads an authors text: people separated by ";", each written "Last, First Middle"
// or "First Middle Last". A single name without a comma is a corporate name.
AuthorList parse_bibliography_authors(std::string_view text);

}  // namespace docx
