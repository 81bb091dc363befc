/*
 * Reads drop cap settings from paragraph properties and builds the framed paragraph that shows a
 * drop cap letter. The builder derives letter size, line height and lowering from one clamped line
 * count, then writes them both to the letter's run and to the paragraph. The reader takes the line
 * count as written, without that clamp.
 */
#include "docx/drawings/drop_caps.hpp"

#include "docx/body/run_helpers.hpp"
#include "docx/xml/lexer.hpp"
#include "docx/xml/numbers.hpp"
#include "docx/xml/schema_order.hpp"
#include "docx/xml/utf8.hpp"
#include "docx/xml/xml_elements.hpp"

#include <algorithm>

namespace docx {

namespace {

constexpr std::uint32_t kMaxDropCapLines = 10;

// Writes `value` as it is, so text from outside must be escaped by the caller.
std::string val_element(std::string_view name, std::string_view value) {
    std::string xml = "<";
    xml.append(name).append(" w:val=\"").append(value).append("\"/>");
    return xml;
}

bool is_scalar_value(char32_t c) { return c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF); }

}  // namespace

std::optional<std::pair<DropCapKind, std::uint32_t>> drop_cap_of(std::string_view ppr) {
    const auto tag = find_child_start_tag(ppr, "w:framePr");
    if (!tag) return std::nullopt;
    const auto kind_text = attribute_value(*tag, "w:dropCap");
    DropCapKind kind;
    // An absent w:dropCap equals neither word, so an ordinary frame ends in the last branch and is
    // no drop cap.
    if (kind_text == "drop")
        kind = DropCapKind::Drop;
    else if (kind_text == "margin")
        kind = DropCapKind::Margin;
    else
        return std::nullopt;
    const auto lines_text = attribute_value(*tag, "w:lines");
    const std::optional<std::uint32_t> lines = lines_text ? read_uint32(*lines_text) : std::nullopt;
    return std::pair{kind, lines.value_or(1)};
}

std::string drop_cap_paragraph_xml(DropCapKind kind, std::uint32_t lines, char32_t letter, std::string_view rpr,
                                   std::optional<std::string_view> style_id, float font_size) {
    // Everything below uses `n`, not `lines`. With 3 lines of 11 points, h is 33: the size comes
    // to about 111 half-points, the line height to 825 twentieths of a point, and the raise to 1 -
    // 9 = -8 half-points, which lowers the letter.
    const std::uint32_t n = std::clamp<std::uint32_t>(lines, 1, kMaxDropCapLines);
    const float h = static_cast<float>(n) * font_size;
    const std::string size = std::to_string(round_to_uint32(h * 3.36F));
    const std::string line = std::to_string(round_to_uint32(h * 25.0F));
    // Signed arithmetic is needed, since the result is negative for every allowed count.
    const std::string raise = std::to_string(1 - 3 * static_cast<std::int64_t>(n));

    std::string letter_rpr = rpr.empty() ? std::string() : expand_empty_element(rpr, "w:rPr");
    for (const std::string_view name : {"w:sz", "w:szCs", "w:position"})
        letter_rpr = remove_child_element(letter_rpr, name);
    // Properties left without children are treated like none given, so both cases continue from an
    // empty string.
    if (letter_rpr == "<w:rPr></w:rPr>") letter_rpr.clear();
    letter_rpr =
        set_property_child(letter_rpr, "w:rPr", "w:position", val_element("w:position", raise), RPR_CHILD_ORDER);
    letter_rpr = set_property_child(letter_rpr, "w:rPr", "w:sz", val_element("w:sz", size), RPR_CHILD_ORDER);

    std::string style;
    if (style_id) style = val_element("w:pStyle", escape_xml_attribute(*style_id));
    std::string letter_text;
    // Surrogates and values above 0x10FFFF have no valid UTF-8 form, so the replacement character
    // stands in for them.
    append_utf8(letter_text, is_scalar_value(letter) ? letter : U'\uFFFD');
    const bool drop = kind == DropCapKind::Drop;

    std::string xml = "<w:p><w:pPr>";
    // The children follow the schema's order for w:pPr, which must be kept when adding one.
    // w:keepNext holds the letter on the page of the paragraph after it.
    xml.append(style).append("<w:keepNext/><w:framePr w:dropCap=\"").append(drop ? "drop" : "margin");
    xml.append("\" w:lines=\"").append(std::to_string(n));
    xml.append("\" w:wrap=\"around\" w:vAnchor=\"text\" w:hAnchor=\"").append(drop ? "text" : "page");
    xml.append("\"/><w:spacing w:after=\"0\" w:line=\"").append(line);
    xml.append("\" w:lineRule=\"exact\"/><w:textAlignment w:val=\"baseline\"/>");
    xml.append("<w:rPr>").append(val_element("w:position", raise)).append(val_element("w:sz", size)).append("</w:rPr>");
    xml.append("</w:pPr>").append(text_run_xml(letter_text, letter_rpr)).append("</w:p>");
    return xml;
}

}  // namespace docx
