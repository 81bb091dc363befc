/*
 * Maps menu label text to the values that commands take, through constant tables searched by one
 * shared lookup. Citation styles also map back to their label. The lookups do not strip the
 * "Document property: " prefix themselves, so a label that carries it must go through
 * strip_document_property_prefix first.
 */
#include "voru/editor/text/menu_labels.hpp"

#include <array>
#include <utility>

namespace voru {

namespace {

// Scans from the front and returns the first exact match, or nullopt for an unknown or empty
// label.
template <typename Value, std::size_t N>
std::optional<Value> lookup(const std::array<std::pair<std::string_view, Value>, N>& table, std::string_view label) {
    for (const auto& [name, value] : table) {
        if (name == label) return value;
    }
    return std::nullopt;
}

constexpr std::array<std::pair<std::string_view, docx::CitationStyle>, 5> kCitationStyles = {{
    {"APA", docx::CitationStyle::APA},
    {"MLA", docx::CitationStyle::MLA},
    {"Chicago", docx::CitationStyle::Chicago},
    {"IEEE", docx::CitationStyle::IEEE},
    {"AGLC", docx::CitationStyle::AGLC},
}};

// The Quick Parts menu names three properties by other words: "Document subject",
// "Keywords" and "Category".
constexpr std::array<std::pair<std::string_view, std::size_t>, 14> kDocumentProperties = {{
    {"Title", 0},
    {"Subject", 1},
    {"Author", 2},
    {"Tags", 3},
    {"Comments", 4},
    {"Categories", 5},
    {"Last modified by", 6},
    {"Created", 7},
    {"Last modified", 8},
    {"Company", 9},
    {"Manager", 10},
    {"Document subject", 1},
    {"Keywords", 3},
    {"Category", 5},
}};

constexpr std::array<std::pair<std::string_view, docx::TextWrap>, 7> kTextWrappings = {{
    {"In line with text", docx::TextWrap::InLine},
    {"Square", docx::TextWrap::Square},
    {"Tight", docx::TextWrap::Tight},
    {"Through", docx::TextWrap::Through},
    {"Top and bottom", docx::TextWrap::TopAndBottom},
    {"Behind text", docx::TextWrap::BehindText},
    {"In front of text", docx::TextWrap::InFrontOfText},
}};

}  // namespace

std::optional<docx::CitationStyle> citation_style_from_label(std::string_view label) {
    return lookup(kCitationStyles, label);
}

// A style missing from the table gets the first entry's label, "APA", so a new style needs a row
// here to show its own name.
std::string_view citation_style_label(docx::CitationStyle style) {
    for (const auto& [name, value] : kCitationStyles)
        if (value == style) return name;
    return kCitationStyles[0].first;
}

// Several labels can share an index: "Tags" and "Keywords" both give 3.
std::optional<std::size_t> document_property_from_label(std::string_view label) {
    return lookup(kDocumentProperties, label);
}

std::optional<docx::TextWrap> text_wrapping_from_label(std::string_view label) { return lookup(kTextWrappings, label); }

// Repeated prefixes all go, so "Document property: Document property: Title" gives "Title". The
// result is a view into the caller's text and must not outlive it.
std::string_view strip_document_property_prefix(std::string_view label) {
    while (label.starts_with(kDocumentPropertyPrefix)) label.remove_prefix(kDocumentPropertyPrefix.size());
    return label;
}

}  // namespace voru
