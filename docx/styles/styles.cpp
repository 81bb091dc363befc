/*
 * Reads the XML text of a styles part into a Styles value by searching the text, without building
 * a tree. Styles::parse takes the document defaults, then cuts out one style element after another
 * and passes it to parse_style. Property elements are kept as raw text, to be interpreted when
 * formatting is resolved. Missing attributes and children get fallback values instead of raising
 * errors.
 */
#include "docx/styles/styles.hpp"

#include "docx/xml/lexer.hpp"
#include "docx/xml/numbers.hpp"
#include "docx/xml/on_off.hpp"
#include "docx/xml/unicode_case.hpp"
#include "docx/xml/xml_elements.hpp"

#include <algorithm>
#include <array>
#include <utility>

namespace docx {

namespace {

// The text of the element that starts at `start`, up to its end for `name`.
// Every element is at least one byte long, so a scan that resumes after it always
// moves on.
std::string_view element_at(std::string_view text, std::size_t start, std::string_view name) {
    // Should element_end return no more than start, the result is still one byte long.
    const std::size_t end = std::max(element_end(text, start, name), start + 1);
    return text.substr(start, end - start);
}

// The first element named `name` anywhere in the text.
std::optional<std::string_view> find_element(std::string_view text, std::string_view name) {
    const auto span = find_element_span(text, name);
    if (!span) return std::nullopt;
    return element_at(text, span->start, name);
}

// The start tag of an element: through its first ">", or all of it without one.
std::string_view lexical_start_tag(std::string_view element) {
    const std::size_t close = element.find('>');
    return close == std::string_view::npos ? element : element.substr(0, close + 1);
}

// Returns the whole child element with its tags, not just its content. A missing child gives an
// empty string, which parse_conditional_format uses to skip it.
std::string child_text(std::string_view element, std::string_view name) {
    const auto span = find_child_element(element, name);
    return span ? std::string(element.substr(span->start, span->end - span->start)) : std::string();
}

// Makes a copy, since the view points into XML text that may not live as long as the Styles.
std::optional<std::string> owned(std::optional<std::string_view> value) {
    return value ? std::optional<std::string>(std::string(*value)) : std::nullopt;
}

// Goes down two levels, as from w:rPrDefault to the w:rPr in it; if either is missing the result
// is empty.
std::string default_text(std::string_view defaults, std::string_view holder, std::string_view child) {
    const auto element = find_element(defaults, holder);
    return element ? child_text(*element, child) : std::string();
}

ConditionalFormat parse_conditional_format(std::string_view element) {
    static constexpr std::array<std::string_view, 5> part_names = {"w:pPr", "w:rPr", "w:tblPr", "w:trPr", "w:tcPr"};
    ConditionalFormat format;
    format.condition = std::string(attribute_value(lexical_start_tag(element), "w:type").value_or(""));
    // Parts are stored in the order of part_names, not in the order the file has them.
    for (const std::string_view name : part_names) {
        if (auto text = child_text(element, name); !text.empty()) {
            format.parts.push_back({std::string(name), std::move(text)});
        }
    }
    return format;
}

Style parse_style(std::string_view element) {
    const std::string_view start_tag = lexical_start_tag(element);
    Style style;
    style.id = std::string(attribute_value(start_tag, "w:styleId").value_or(""));
    // The id stands in for a missing w:name, so it has to be read first.
    style.name = upper_case_first(child_val(element, "w:name").value_or(style.id));
    // A style without a w:type counts as a paragraph style.
    style.style_type = std::string(attribute_value(start_tag, "w:type").value_or("paragraph"));
    style.is_default = read_on_off(attribute_value(start_tag, "w:default"), false);
    style.based_on = owned(child_val(element, "w:basedOn"));
    style.next = owned(child_val(element, "w:next"));
    // Only the presence of the child counts here; a w:val on it is not read.
    style.q_format = find_child_start_tag(element, "w:qFormat").has_value();
    style.custom_style = read_on_off(attribute_value(start_tag, "w:customStyle"), false);
    if (const auto priority = child_val(element, "w:uiPriority")) {
        const auto value = read_int64(*priority);
        // A number that does not read or does not fit in 32 bits becomes 99: 3000000000 is too
        // large and gives 99. Without a w:uiPriority the member keeps its initial value.
        style.ui_priority = value && std::in_range<std::int32_t>(*value) ? static_cast<std::int32_t>(*value) : 99;
    }
    style.rpr = child_text(element, "w:rPr");
    style.ppr = child_text(element, "w:pPr");
    style.tbl_pr = child_text(element, "w:tblPr");
    style.tc_pr = child_text(element, "w:tcPr");

    static constexpr std::string_view conditional_start = "<w:tblStylePr";
    for (std::size_t at = element.find(conditional_start); at != std::string_view::npos;) {
        const std::string_view conditional = element_at(element, at, "w:tblStylePr");
        style.conditional_formats.push_back(parse_conditional_format(conditional));
        // Resumes after the element just read, so nothing inside it is matched a second time.
        at = element.find(conditional_start, at + conditional.size());
    }
    return style;
}

}  // namespace

Styles Styles::parse(std::string_view xml) {
    Styles result;
    if (const auto defaults = find_element(xml, "w:docDefaults")) {
        result.default_rpr = default_text(*defaults, "w:rPrDefault", "w:rPr");
        result.default_ppr = default_text(*defaults, "w:pPrDefault", "w:pPr");
    }
    // The trailing space keeps the search from stopping at longer names such as w:styles or
    // w:styleId.
    static constexpr std::string_view style_start = "<w:style ";
    for (std::size_t at = xml.find(style_start); at != std::string_view::npos;) {
        const std::string_view element = element_at(xml, at, "w:style");
        result.styles.push_back(parse_style(element));
        at = xml.find(style_start, at + element.size());
    }
    // Built last because it records positions in the finished list; styles added afterwards would
    // not be found through it.
    result.index = StyleIndex::of(result.styles);
    return result;
}

}  // namespace docx
