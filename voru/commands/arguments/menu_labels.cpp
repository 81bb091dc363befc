/*
 * Turns a menu label into an editor value, and a citation style back into its label, through two
 * fixed tables of pairs searched from the front. Both directions for citation styles read the same
 * table, so a label handed out by one is accepted by the other.
 */
#include "voru/commands/arguments/menu_labels.hpp"

#include <array>
#include <cstddef>
#include <utility>

namespace voru {

namespace {

template <typename Value, std::size_t N>
std::optional<Value> lookup(const std::array<std::pair<std::string_view, Value>, N>& table, std::string_view label) {
    for (const auto& [name, value] : table) {
        if (name == label) return value;
    }
    return std::nullopt;
}

// The first row doubles as the fallback of citation_style_label, so reordering the rows changes
// what an unlisted style is called.
constexpr std::array<std::pair<std::string_view, docx::CitationStyle>, 5> kCitationStyles = {{
    {"APA", docx::CitationStyle::APA},
    {"MLA", docx::CitationStyle::MLA},
    {"Chicago", docx::CitationStyle::Chicago},
    {"IEEE", docx::CitationStyle::IEEE},
    {"AGLC", docx::CitationStyle::AGLC},
}};

// The size must equal the number of rows: a spare slot would hold an empty name, which an empty
// label would match.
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

std::string_view citation_style_label(docx::CitationStyle style) {
    for (const auto& [name, value] : kCitationStyles)
        if (value == style) return name;
    return kCitationStyles[0].first;
}

std::optional<docx::TextWrap> text_wrapping_from_label(std::string_view label) { return lookup(kTextWrappings, label); }

}  // namespace voru
