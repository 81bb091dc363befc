/*
 * Compares two texts byte by byte after folding A to Z; bytes outside ASCII letters must match
 * exactly.
 */
#include "docx/xml/ascii_case.hpp"

#include <algorithm>

namespace docx {

namespace {

char ascii_lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

bool equal_ignoring_ascii_case(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) { return ascii_lower(x) == ascii_lower(y); });
}

}  // namespace docx
