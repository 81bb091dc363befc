/*
 * Turns each style edit into a splice of the styles part's text. An edit takes the text from
 * styles_xml, finds the span of one w:style or of the root's end tag, builds the new text around
 * it and passes it on to set_styles_xml, the one function here that writes the part. That function
 * also rebuilds document.styles, so the text and the parsed styles change together. Spans and
 * views point into a local copy of the text and hold only until the edit returns.
 */
#include "docx/format/style_edit.hpp"

#include "docx/document/document.hpp"
#include "docx/format/detail/builtin_styles.hpp"
#include "docx/format/detail/style_child.hpp"
#include "docx/package/part_names.hpp"
#include "docx/package/related_parts.hpp"
#include "docx/styles/style_ids.hpp"
#include "docx/xml/entities.hpp"
#include "docx/xml/lexer.hpp"
#include "docx/xml/namespaces.hpp"
#include "docx/xml/npos.hpp"
#include "docx/xml/schema_order.hpp"
#include "docx/xml/xml_elements.hpp"

#include <algorithm>
#include <array>
#include <optional>

namespace docx {

namespace {

constexpr std::string_view styles_content_type =
    "application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml";
// Matched literally to find where a new style goes, so a text without this end tag gets no style
// added.
constexpr std::string_view edited_styles_end = "</w:styles>";

// The children of w:style in schema order.
constexpr std::array<std::string_view, 22> style_child_names = {
    "w:name",          "w:aliases",
    "w:basedOn",       "w:next",
    "w:link",          "w:autoRedefine",
    "w:hidden",        "w:uiPriority",
    "w:semiHidden",    "w:unhideWhenUsed",
    "w:qFormat",       "w:locked",
    "w:personal",      "w:personalCompose",
    "w:personalReply", "w:rsid",
    "w:pPr",           "w:rPr",
    "w:tblPr",         "w:trPr",
    "w:tcPr",          "w:tblStylePr",
};
// Gives set_style_child the place of a child: w:pPr, for example, goes behind w:name and w:basedOn
// but ahead of w:rPr, whichever of them the style has.
constexpr OrderTable style_child_order(style_child_names);

// The w:style element that holds the first attribute naming this id: from the last
// "<w:style " before the attribute to that element's end.
std::optional<ElementSpan> find_style_element(std::string_view text, std::string_view id) {
    const std::size_t at = text.find(style_id_attribute(id));
    if (at == npos) return std::nullopt;
    const std::size_t start = text.substr(0, at).rfind("<w:style ");
    if (start == npos) return std::nullopt;
    const std::size_t end = element_end(text, start, "w:style");
    // The attribute must lie inside that element, and the element must be closed:
    // otherwise an unrecognised tag would make another style, or all the rest of
    // the part, the text that is changed.
    const std::string_view element = text.substr(start, end - start);
    // In `<w:style w:styleId="A"/><w:x w:styleId="B"/>` a search for B walks back to the style A,
    // whose end lies before the attribute. The test `end <= at` rejects that, so A is not edited
    // in place of B.
    if (end <= at || !(element.ends_with("</w:style>") || start_tag_of(element).ends_with("/>"))) return std::nullopt;
    return ElementSpan{start, end};
}

// An empty span inserts `with` at that position, as add_style_if_missing does, and an empty `with`
// deletes the span, as delete_custom_style does.
std::string replace_span(std::string_view text, ElementSpan span, std::string_view with) {
    std::string out(text.substr(0, span.start));
    out.append(with).append(text.substr(span.end));
    return out;
}

// Drops the error sentence, because the edits that call it report only whether a text was stored.
bool store(Document& document, std::string_view xml) { return set_styles_xml(document, xml).has_value(); }

}  // namespace

// No part and a failed read give the same empty text. The edits that look for a style or an end
// tag then find nothing and return false before storing.
std::string styles_xml(const Document& document) {
    const auto name = styles_part_name(document.package);
    if (!name) return {};
    auto text = document.package.read_part_text(*name);
    return text ? std::move(*text) : std::string();
}

// An existing part is overwritten under its own name; only a document without one goes through
// write_related_part, which needs the relationship type and content type as well.
std::expected<void, std::string> set_styles_xml(Document& document, std::string_view xml) {
    if (const auto name = styles_part_name(document.package)) {
        // Asked before the write, so that a refusal leaves both the package and document.styles as
        // they were.
        if (auto allowed = check_related_part_target(document.package, *name, "styles"); !allowed) return allowed;
        document.package.set_part_text(*name, xml);
    } else {
        const auto written = write_related_part(document.package, relationship_type_uri("styles"), "styles.xml",
                                                styles_content_type, xml, "styles");
        if (!written) return std::unexpected(written.error());
    }
    // Comes last, after every error return: the parsed styles are replaced only once the package
    // holds the text they are parsed from.
    document.styles = Styles::parse(xml);
    return {};
}

bool delete_custom_style(Document& document, std::string_view id) {
    const std::string text = styles_xml(document);
    const auto span = find_style_element(text, id);
    if (!span) return false;
    // Custom means what the style list shows as custom.
    const Styles found = Styles::parse(std::string_view(text).substr(span->start, span->end - span->start));
    // The element was parsed on its own, so the front style is the one to delete. An element that
    // yields no style counts as not custom and stays.
    if (found.styles.empty() || !found.styles.front().custom_style) return false;
    // Only the element goes. A w:basedOn, w:next or w:link in another style that names this id is
    // still there afterwards; restyled_references is what rewrites such references.
    return store(document, replace_span(text, *span, ""));
}

bool add_style_if_missing(Document& document, std::string_view id, std::string_view xml) {
    const std::string text = styles_xml(document);
    // `id` serves only this test and is not compared with the one inside `xml`, so the caller must
    // pass the id that `xml` declares.
    if (has_style_id(text, id)) return false;
    const std::size_t end = text.rfind(edited_styles_end);
    if (end == npos) return false;
    return store(document, replace_span(text, {end, end}, xml));
}

bool update_style_properties(Document& document, std::string_view id, std::string_view ppr, std::string_view rpr) {
    const std::string text = styles_xml(document);
    const auto span = find_style_element(text, id);
    if (!span) return false;
    const std::string_view element = std::string_view(text).substr(span->start, span->end - span->start);
    // The inner call's string is a temporary that the outer call views; it lives until the full
    // expression ends, and `changed` owns its own text.
    const std::string changed = set_style_child(set_style_child(element, "w:pPr", ppr), "w:rPr", rpr);
    return store(document, replace_span(text, *span, changed));
}

bool set_style_paragraph_child(Document& document, std::string_view id, std::string_view name, std::string_view child) {
    const std::string text = styles_xml(document);
    const auto span = find_style_element(text, id);
    if (!span) return false;
    const std::string_view element = std::string_view(text).substr(span->start, span->end - span->start);
    const auto old_ppr = find_child_element(element, "w:pPr");
    const std::string_view ppr = old_ppr ? element.substr(old_ppr->start, old_ppr->end - old_ppr->start) : "";
    // Works at two levels, each with its own order table: the child goes into the w:pPr by
    // PPR_CHILD_ORDER, then the whole w:pPr goes back into the style by style_child_order. A
    // missing w:pPr enters as empty text.
    const std::string new_ppr = set_property_child(ppr, "w:pPr", name, child, PPR_CHILD_ORDER);
    return store(document, replace_span(text, *span, set_style_child(element, "w:pPr", new_ppr)));
}

std::string set_style_child(std::string_view style, std::string_view name, std::string_view child) {
    // Empty text becomes nullopt, which takes an existing child out instead of replacing it.
    const std::optional<std::string_view> new_child = child.empty() ? std::nullopt : std::optional(child);
    // A self-closing w:style has no inside to hold a child, so it is expanded first.
    return set_property_child(expand_empty_element(style, "w:style"), "w:style", name, new_child, style_child_order);
}

std::string restyled_references(std::string_view xml, std::span<const std::string_view> names, std::string_view id,
                                std::optional<std::string_view> successor) {
    std::string out;
    std::size_t copied = 0;
    // Looks at each "<" in turn. With the name w:basedOn, the id A and the successor B,
    // `<w:basedOn w:val="A"/>` becomes `<w:basedOn w:val="B"/>`; without a successor it
    // disappears.
    for (std::size_t at = xml.find('<'); at != npos; at = xml.find('<', at + 1)) {
        const std::string_view rest = xml.substr(at + 1);
        // The character after the name must end it, so w:link does not match a longer name that
        // begins with w:link. End tags never match, as their "<" is followed by a slash.
        const auto name = std::ranges::find_if(names, [&](std::string_view n) {
            return rest.starts_with(n) && rest.size() > n.size() &&
                   (rest[n.size()] == ' ' || rest[n.size()] == '/' || rest[n.size()] == '>' || rest[n.size()] == '\t' ||
                    rest[n.size()] == '\n' || rest[n.size()] == '\r');
        });
        if (name == names.end()) continue;
        const std::size_t tag_end = xml.find('>', at);
        if (tag_end == npos) break;
        const std::string_view tag = xml.substr(at, tag_end + 1 - at);
        const std::optional<std::string_view> value = attribute_value(tag, "w:val");
        // The value is decoded first because `id` is plain text: a written `R&amp;D` matches the
        // id `R&D`.
        if (!value || decode_attribute_value(*value) != id) continue;
        // The element ends with its start tag, or with its end tag when it has one.
        std::size_t end = tag_end + 1;
        if (!tag.ends_with("/>")) {
            const std::string close = "</" + std::string(*name) + ">";
            const std::size_t closing = xml.find(close, end);
            // Without its end tag the element's extent is unknown, so it is left as it stands.
            if (closing == npos) continue;
            end = closing + close.size();
        }
        // `copied` marks how far the input has been dealt with, so the text since the last match
        // is taken over in one piece. The new element is written afresh with w:val as its only
        // attribute.
        out.append(xml.substr(copied, at - copied));
        if (successor)
            out.append("<").append(*name).append(" w:val=\"").append(escape_xml_attribute(*successor)).append("\"/>");
        copied = end;
        // The loop searches from at + 1, which is `end`, so nothing inside the handled element is
        // matched again.
        at = end - 1;
    }
    // Each match sets `copied` to an end beyond zero, so zero means that nothing matched.
    if (copied == 0) return std::string(xml);
    out.append(xml.substr(copied));
    return out;
}

bool ensure_styles_part(Document& document) {
    if (styles_part_name(document.package)) return true;
    // Written with a separate end tag rather than self-closing, because add_style_if_missing needs
    // that tag to find its insertion point.
    const std::string empty = std::string(R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)") + "\n<w:styles" +
                              namespace_declarations({{"w", wordprocessingml_namespace}}) + "></w:styles>";
    return store(document, empty);
}

std::vector<std::string> ensure_builtin_styles(Document& document, const std::vector<std::string>& ids) {
    const std::string text = styles_xml(document);
    const std::string updated = add_builtin_style_definitions(text, ids);
    if (updated == text) return {};
    // Worked out from the texts before and after, but returned only if the store succeeds, so
    // callers are not told of styles the document lacks.
    std::vector<std::string> added = next_added_style_id(text, updated, ids);
    if (!store(document, updated)) return {};
    return added;
}

std::vector<std::string> define_builtin_styles(Document& document, const std::vector<std::string>& ids) {
    const bool known =
        std::ranges::any_of(ids, [](const std::string& id) { return builtin_style_name(id).has_value(); });
    // Ids that are all unknown must not leave an empty styles part behind. The part has to exist
    // before the next call, which starts by reading it.
    if (known && !ensure_styles_part(document)) return {};
    return ensure_builtin_styles(document, ids);
}

}  // namespace docx
