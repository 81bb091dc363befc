/*
 * Merges the styles of one document into another by rebuilding the destination's w:styles root as
 * text. import_styles cuts the root out of both parts, source_styles lists what the source offers,
 * and merged_root walks the destination's children, choosing the source's or the destination's
 * text for each. The `used` flags set on that walk decide which source styles are appended after
 * it. The lists hold views into the two part texts, so those strings must outlive the merge.
 */
#include "docx/format/style_import.hpp"

#include "docx/document/document.hpp"
#include "docx/format/detail/style_child.hpp"
#include "docx/format/style_edit.hpp"
#include "docx/xml/lexer.hpp"
#include "docx/xml/npos.hpp"
#include "docx/xml/schema_order.hpp"
#include "docx/xml/xml_elements.hpp"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace docx {

namespace {

constexpr std::string_view root_start = "<w:styles";
constexpr std::string_view root_end = "</w:styles>";

// From the first "<w:styles" through the last "</w:styles>".
std::optional<ElementSpan> styles_root(std::string_view text) {
    const std::size_t start = text.find(root_start);
    const std::size_t close = text.rfind(root_end);
    // A self-closing root has no end tag and so counts as no root, as does an end tag that comes
    // before the start.
    if (start == npos || close == npos || close < start) return std::nullopt;
    return ElementSpan{start, close + root_end.size()};
}

std::string_view span_text(std::string_view text, ElementSpan span) {
    return text.substr(span.start, span.end - span.start);
}

std::optional<std::string_view> child_element_text(std::string_view element, std::string_view name) {
    const auto span = find_child_element(element, name);
    if (!span) return std::nullopt;
    return span_text(element, *span);
}

// Both views point into the source part's text, which import_styles keeps alive.
struct SourceStyle {
    std::string_view id;  // as written
    std::string_view text;
    bool used = false;  // a destination style has its id
};

struct SourceStyles {
    std::vector<SourceStyle> styles;
    std::optional<std::string_view> doc_defaults;  // the last one
};

SourceStyles source_styles(std::string_view root) {
    SourceStyles found;
    for (const ChildElement& child : child_elements(root)) {
        const std::string_view text = span_text(root, {child.start, child.end});
        if (child.name == "w:docDefaults") {
            found.doc_defaults = text;
        } else if (child.name == "w:style") {
            // A style without an id is left out, since nothing could match it to a destination
            // style.
            if (const auto id = attribute_value(start_tag_of(text), "w:styleId")) found.styles.push_back({*id, text});
        }
    }
    return found;
}

// The source style carrying the list link of the destination style it replaces,
// or none when there is no such style: a numId refers to the numbering part of the
// document that holds the style.
std::string merged_style(std::string_view source, std::optional<std::string_view> destination) {
    std::optional<std::string_view> numpr;
    // If the destination's style has numId 7 and the source's has 3, the result has 7. If the
    // destination's has no w:numPr, `numpr` stays empty and the source's 3 is removed.
    if (destination)
        if (const auto ppr = child_element_text(*destination, "w:pPr")) numpr = child_element_text(*ppr, "w:numPr");
    const auto ppr_span = find_child_element(source, "w:pPr");
    if (!ppr_span) {
        if (!numpr) return std::string(source);
        // The source has no paragraph properties, so a w:pPr holding just the destination's list
        // link is made for it.
        return set_style_child(source, "w:pPr", set_property_child("", "w:pPr", "w:numPr", numpr, PPR_CHILD_ORDER));
    }
    const std::string_view ppr = span_text(source, *ppr_span);
    if (!numpr && !find_child_element(ppr, "w:numPr")) return std::string(source);
    std::string out(source.substr(0, ppr_span->start));
    out.append(set_property_child(ppr, "w:pPr", "w:numPr", numpr, PPR_CHILD_ORDER));
    out.append(source.substr(ppr_span->end));
    return out;
}

// The destination root with the source's styles and document defaults merged in.
std::string merged_root(std::string_view root, SourceStyles& source) {
    // The start tag, with its namespace declarations, is the destination's.
    const std::size_t tag_end = root.find('>') + 1;
    // Relies on the root ending exactly with its end tag, which styles_root ensures by where it
    // ends the span.
    const std::size_t close = root.size() - root_end.size();
    std::string out(root.substr(0, tag_end));
    std::size_t done = tag_end;
    for (const ChildElement& child : child_elements(root)) {
        // A child left open would otherwise take the root's end tag with it.
        const std::size_t end = std::min(child.end, close);
        // The end is capped at `close`, so a child that starts there or later has no text of its
        // own; going on would give span_text an end before its start.
        if (child.start >= end) break;
        // Carries over whatever stands between two children, such as line breaks; `done` is where
        // the copied text ends.
        out.append(root.substr(done, child.start - done));
        const std::string_view text = span_text(root, {child.start, end});
        done = end;
        if (child.name == "w:docDefaults") {
            out.append(source.doc_defaults.value_or(text));
            continue;
        }
        // Children other than w:style get no id, so they find no match below and are copied as
        // they are, latent styles among them.
        const auto id = child.name == "w:style" ? attribute_value(start_tag_of(text), "w:styleId") : std::nullopt;
        const auto match = id ? std::ranges::find(source.styles, *id, &SourceStyle::id) : source.styles.end();
        if (match == source.styles.end()) {
            out.append(text);
            continue;
        }
        out.append(merged_style(match->text, text));
        // Marks every source style with this id, not just the first one found, so that a duplicate
        // in the source is not appended later.
        for (SourceStyle& style : source.styles) style.used = style.used || style.id == *id;
    }
    out.append(root.substr(done, close - done));
    // These styles replace nothing, so there is no list link to keep and their own w:numPr is
    // taken out.
    for (const SourceStyle& style : source.styles)
        if (!style.used) out.append(merged_style(style.text, std::nullopt));
    out.append(root_end);
    return out;
}

}  // namespace

bool import_styles(Document& document, const Document& source) {
    const std::string source_text = styles_xml(source);
    const auto source_span = styles_root(source_text);
    if (!source_span) return false;
    // Not const, because merged_root sets the `used` flags in it.
    SourceStyles imported = source_styles(span_text(source_text, *source_span));

    const std::string text = styles_xml(document);
    const auto span = styles_root(text);
    if (!span) return set_styles_xml(document, source_text).has_value();
    const std::string_view root = span_text(text, *span);
    // A root that closes itself in its start tag has no content to merge into.
    if (root.substr(0, root.find('>') + 1).ends_with("/>")) return set_styles_xml(document, source_text).has_value();

    // What stands outside the root, such as the XML declaration, stays the destination's.
    std::string merged(text.substr(0, span->start));
    merged.append(merged_root(root, imported)).append(text.substr(span->end));
    return set_styles_xml(document, merged).has_value();
}

}  // namespace docx
