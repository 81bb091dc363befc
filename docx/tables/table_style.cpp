/*
 * Looks up table properties in raw XML text, first in the table's own w:tblPr and then along the
 * style chain. The file-local helpers return views into the caller's text and pointers into the
 * chain, so nothing is copied while searching; the public readers copy what they found just before
 * returning. Lookups walk the chain forwards and stop at the first hit, while the fragment
 * collector walks it backwards so that later entries can override earlier ones.
 */
#include "docx/tables/table_style.hpp"

#include "docx/xml/fragments.hpp"
#include "docx/xml/lexer.hpp"
#include "docx/xml/numbers.hpp"

#include <ranges>

namespace docx {

namespace {

// The first direct child `name` of the element `text` begins with, as a slice.
std::optional<std::string_view> child_view(std::string_view text, std::string_view name) {
    const auto span = find_child_element(text, name);
    // An absent child gives none rather than an empty view, which lets callers go on to the next
    // style.
    if (!span) return std::nullopt;
    return text.substr(span->start, span->end - span->start);
}

// style_prop_element without the copy.
std::optional<std::string_view> prop_element_view(std::string_view element, std::optional<std::string_view> child,
                                                  std::string_view property_text) {
    const auto found = child_view(property_text, element);
    // With a child asked for, the first matching element alone is searched; a second element of
    // the same name is not tried when the first lacks the child.
    if (!found || !child) return found;
    return child_view(*found, *child);
}

std::uint32_t band_size_from(std::optional<std::string_view> val) {
    // A missing, unreadable or zero size becomes 1, so the result is never 0: "3" gives 3, "0"
    // gives 1.
    const auto size = val ? read_uint32(*val) : std::nullopt;
    return size && *size > 0 ? *size : 1;
}

// The first conditional format of a style whose type is `condition`.
const ConditionalFormat* conditional_format(const Style& style, std::string_view condition) {
    for (const ConditionalFormat& format : style.conditional_formats) {
        // The pointer refers into the style itself and is valid only as long as the chain is.
        if (format.condition == condition) return &format;
    }
    return nullptr;
}

// The text of a conditional format's first property element named `name`.
std::optional<std::string_view> conditional_part(const ConditionalFormat& format, std::string_view name) {
    for (const ConditionalPart& part : format.parts) {
        if (part.name == name) return part.text;
    }
    return std::nullopt;
}

}  // namespace

std::string table_tblpr_span(std::string_view table_xml) {
    static constexpr std::string_view open = "<w:tblPr";
    const std::size_t at = table_xml.find(open);
    // The bounds test comes first because the next line reads the character right after the name.
    if (at == std::string_view::npos || at + open.size() >= table_xml.size()) return {};
    const char next = table_xml[at + open.size()];
    // The search also hits longer names: in "<w:tblPrEx>" the next character is "E", so the result
    // is empty.
    if (next != ' ' && next != '/' && next != '>') return {};
    return std::string(table_xml.substr(at, element_end(table_xml, at, "w:tblPr") - at));
}

std::uint32_t table_band_size(std::string_view tbl_pr, std::span<const Style> chain, std::string_view element) {
    // The table's element counts only with a w:val; a style's counts even without one.
    if (const auto val = child_val(tbl_pr, element)) return band_size_from(val);
    for (const Style& style : chain) {
        // The first style with the element ends the search even if its value is missing or
        // unreadable; the answer is then 1, not a base style's size.
        if (const auto tag = find_child_start_tag(style.tbl_pr, element)) {
            return band_size_from(attribute_value(*tag, "w:val"));
        }
    }
    return 1;
}

float table_cell_margin(std::string_view tbl_pr, std::span<const Style> chain, std::string_view side,
                        std::string_view alternative, float fallback) {
    const auto deciding = [&]() -> std::optional<std::string_view> {
        // A w:tblCellMar of the table that has neither name does not decide, and the search goes
        // on in the chain.
        if (const auto own = child_view(tbl_pr, "w:tblCellMar")) {
            if (auto found = child_view(*own, side)) return found;
            if (auto found = child_view(*own, alternative)) return found;
        }
        // The name is the outer loop, so a base style's w:left beats the table style's own w:start
        // when the side asked for is w:left.
        for (const std::string_view name : {side, alternative}) {
            for (const Style& style : chain) {
                if (auto found = prop_element_view("w:tblCellMar", name, style.tbl_pr)) return found;
            }
        }
        return std::nullopt;
    }();
    if (!deciding) return fallback;
    const auto width = attribute_value(tag_at(*deciding, 0), "w:w");
    const auto value = width ? read_float(*width) : std::nullopt;
    return value.value_or(fallback);
}

std::optional<std::string> style_prop_element(std::string_view element, std::optional<std::string_view> child,
                                              std::string_view property_text) {
    const auto found = prop_element_view(element, child, property_text);
    if (!found) return std::nullopt;
    return std::string(*found);
}

std::vector<std::string> table_style_fragments(std::span<const Style> chain, std::span<const std::string> conditions,
                                               PropertyKind kind) {
    const std::string_view name = kind == PropertyKind::Paragraph ? "w:pPr" : "w:rPr";
    std::vector<std::string> fragments;
    for (const Style& style : chain | std::views::reverse) {
        const std::string& own = kind == PropertyKind::Paragraph ? style.ppr : style.rpr;
        if (!own.empty()) fragments.push_back(own);
    }
    // Conditions form the outer loop, so a later condition in a base style still overrides an
    // earlier one in the table's own style. With chain {own, base} and conditions {band1Horz,
    // firstRow} the conditional order is base band1Horz, own band1Horz, base firstRow, own
    // firstRow.
    for (const std::string& condition : conditions) {
        for (const Style& style : chain | std::views::reverse) {
            const ConditionalFormat* format = conditional_format(style, condition);
            if (!format) continue;
            if (const auto text = conditional_part(*format, name)) fragments.emplace_back(*text);
        }
    }
    return fragments;
}

std::optional<std::string> table_cell_border_from_style(std::span<const Style> chain,
                                                        std::span<const std::string> conditions,
                                                        std::string_view side) {
    // Both walks run opposite to those in table_style_fragments: the first hit here is the text
    // that would be laid on last there.
    for (const std::string& condition : conditions | std::views::reverse) {
        for (const Style& style : chain) {
            const ConditionalFormat* format = conditional_format(style, condition);
            if (!format) continue;
            const auto tc_pr = conditional_part(*format, "w:tcPr");
            if (!tc_pr) continue;
            // A format whose borders lack this side does not end the search; a lower condition or
            // a base style may still give it.
            if (const auto border = prop_element_view("w:tcBorders", side, *tc_pr)) return std::string(*border);
        }
    }
    return std::nullopt;
}

std::optional<TableBorder> parse_table_border(std::string_view xml) {
    if (xml.empty()) return std::nullopt;
    const std::string_view tag = tag_at(xml, 0);
    TableBorder border;
    if (const auto val = attribute_value(tag, "w:val")) border.val = std::string(*val);
    // An unreadable size keeps the default of 4.
    if (const auto sz = attribute_value(tag, "w:sz")) border.size = read_float(*sz).value_or(border.size);
    // The colour is kept as written: six hex digits, either case.
    if (const auto colour = attribute_value(tag, "w:color"); colour && parse_hex_colour(*colour)) {
        border.colour = std::string(*colour);
    }
    return border;
}

}  // namespace docx
