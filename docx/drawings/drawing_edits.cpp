/*
 * Changes a drawing's wrapping, position, size, crop, alternative text or text box content by
 * splicing new elements into the raw XML. drawing_edit_problem is the gate the editing functions
 * pass first; when it reports a problem the setters return the text unchanged and
 * set_text_box_text returns none. Changes of wrapping and position split the drawing element into
 * its children, replace some and join it again. The others rewrite a start tag or a single element
 * in place. Spans are offsets into one particular string, so they are looked up again after a
 * change.
 */
#include "docx/drawings/drawing_edits.hpp"

#include "docx/body/body_splice.hpp"
#include "docx/drawings/element_parts.hpp"
#include "docx/xml/numbers.hpp"
#include "docx/xml/well_formed.hpp"
#include "docx/xml/xml_elements.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace docx {

namespace {

// A closed rectangle: the last point returns to the start at 0, 0. Tight and through wrapping both
// use it.
constexpr std::string_view kWrapPolygon =
    R"(<wp:wrapPolygon edited="0"><wp:start x="0" y="0"/><wp:lineTo x="0" y="21600"/>)"
    R"(<wp:lineTo x="21600" y="21600"/><wp:lineTo x="21600" y="0"/><wp:lineTo x="0" y="0"/></wp:wrapPolygon>)";

std::string_view drawing_slice(std::string_view text, ElementSpan span) {
    return text.substr(span.start, span.end - span.start);
}

// An empty span inserts `element`, and an empty `element` deletes the span; drawing_set_crop uses
// it both ways.
std::string spliced(std::string_view text, ElementSpan span, std::string_view element) {
    std::string out;
    out.reserve(text.size() + element.size());
    out.append(text.substr(0, span.start)).append(element).append(text.substr(span.end));
    return out;
}

// A missing child gives an empty view, so callers can append the result without a test.
std::string_view first_child(const ElementParts& parts, std::string_view name) {
    for (const auto& [child, xml] : parts.children)
        if (child == name) return xml;
    return {};
}

// The drawing element of a text that may be edited; none without one or when its
// markup is not fit for editing.
std::optional<DrawingElement> editable_drawing(std::string_view text) {
    if (drawing_edit_problem(text)) return std::nullopt;
    return find_drawing_element(text);
}

std::string anchor_from_inline(std::string_view inline_xml) {
    const ElementParts parts = split_element(inline_xml);
    const std::string_view doc_pr = first_child(parts, "wp:docPr");
    // The id decides the stacking height, so drawings with different ids normally get different
    // heights.
    const std::int64_t id = parse_int_or_zero(attribute_value(start_tag_of(doc_pr), "id"));
    std::string out = R"(<wp:anchor distT="0" distB="0" distL="114300" distR="114300" simplePos="0" relativeHeight=")";
    out.append(std::to_string(drawing_stacking_height(id)));
    out.append(R"(" behindDoc="0" locked="0" layoutInCell="1" allowOverlap="1")");
    // Namespace declarations on the old start tag move to the new one; the copied children may use
    // prefixes that are declared nowhere else.
    out.append(xmlns_attributes(parts.start_tag));
    out.append(
        R"(><wp:simplePos x="0" y="0"/><wp:positionH relativeFrom="column"><wp:posOffset>0</wp:posOffset>)"
        R"(</wp:positionH><wp:positionV relativeFrom="paragraph"><wp:posOffset>0</wp:posOffset></wp:positionV>)");
    // The children are written in the order the schema fixes for wp:anchor: positions, extents,
    // wrapping, wp:docPr, frame properties, graphic.
    out.append(first_child(parts, "wp:extent")).append(first_child(parts, "wp:effectExtent"));
    out.append(R"(<wp:wrapSquare wrapText="bothSides"/>)");
    out.append(doc_pr).append(first_child(parts, "wp:cNvGraphicFramePr")).append(first_child(parts, "a:graphic"));
    out.append("</wp:anchor>");
    return out;
}

// Position and wrapping have no place in an inline drawing and are dropped. Turning it back into
// an anchor therefore starts again from offset 0, 0.
std::string inline_from_anchor(std::string_view anchor_xml) {
    const ElementParts parts = split_element(anchor_xml);
    std::string out = R"(<wp:inline distT="0" distB="0" distL="0" distR="0")";
    out.append(xmlns_attributes(parts.start_tag)).append(">");
    for (const std::string_view name :
         {"wp:extent", "wp:effectExtent", "wp:docPr", "wp:cNvGraphicFramePr", "a:graphic"})
        out.append(first_child(parts, name));
    out.append("</wp:inline>");
    return out;
}

std::string wrap_element(TextWrap wrap) {
    switch (wrap) {
        case TextWrap::Square:
            return R"(<wp:wrapSquare wrapText="bothSides"/>)";
        case TextWrap::Tight:
            return std::string(R"(<wp:wrapTight wrapText="bothSides">)").append(kWrapPolygon).append("</wp:wrapTight>");
        case TextWrap::Through:
            return std::string(R"(<wp:wrapThrough wrapText="bothSides">)")
                .append(kWrapPolygon)
                .append("</wp:wrapThrough>");
        case TextWrap::TopAndBottom:
            return "<wp:wrapTopAndBottom/>";
        // Drawings behind or in front of the text both have no wrapping; the behindDoc attribute
        // set in anchor_with_wrap tells them apart.
        default:
            return "<wp:wrapNone/>";
    }
}

std::string anchor_with_wrap(std::string_view anchor_xml, TextWrap wrap) {
    ElementParts parts = split_element(anchor_xml);
    // Removes wrapping of whatever kind, so that exactly one such element is left after the
    // insertion.
    std::erase_if(parts.children, [](const auto& child) { return child.first.starts_with("wp:wrap"); });
    auto at = parts.children.end();
    // Searches from the back for the later of the two extents, and `base()` of that reverse
    // iterator is the place right behind it. With wp:extent, wp:effectExtent and wp:docPr the
    // wrapping lands before wp:docPr, as the schema demands. With no extent it goes to the end.
    for (auto it = parts.children.rbegin(); it != parts.children.rend(); ++it) {
        if (it->first == "wp:extent" || it->first == "wp:effectExtent") {
            at = it.base();
            break;
        }
    }
    parts.children.insert(at, {"wp:wrap", wrap_element(wrap)});
    // Written for the other kinds as well, so that leaving BehindText resets the attribute to 0.
    parts.start_tag = set_tag_attribute(parts.start_tag, "behindDoc", wrap == TextWrap::BehindText ? "1" : "0");
    return join_element(parts);
}

// The anchor with every position child replaced by `make(horizontal)`.
template <typename Make>
std::string anchor_with_positions(std::string_view anchor_xml, Make make) {
    ElementParts parts = split_element(anchor_xml);
    // Replaces position children that exist but adds none: an anchor without them comes back
    // without them.
    for (auto& [name, xml] : parts.children) {
        if (name == "wp:positionH") xml = make(true);
        if (name == "wp:positionV") xml = make(false);
    }
    return join_element(parts);
}

// The element text with cx and cy set on the start tag that `span` begins with.
std::string with_size(std::string_view element, ElementSpan span, const std::string& cx, const std::string& cy) {
    // Only the start tag is rewritten, so children of the element survive.
    const std::string_view tag = start_tag_of(element.substr(span.start));
    std::string new_tag = set_tag_attribute(tag, "cx", cx);
    new_tag = set_tag_attribute(new_tag, "cy", cy);
    return spliced(element, {span.start, span.start + tag.size()}, new_tag);
}

// Crop values in a:srcRect are thousandths of a percent, so 0.25 becomes 25000. NaN and negative
// fractions count as no crop, and anything over 0.95 is held at 95000, which keeps one side from
// cropping the whole picture away.
std::int64_t crop_units(float fraction) {
    if (std::isnan(fraction) || fraction < 0) return 0;
    if (fraction > 0.95F) return 95000;
    return round_to_int64(static_cast<double>(fraction) * 100000.0);
}

bool is_closed(std::string_view element, std::string_view name) {
    if (start_tag_of(element).ends_with("/>")) return true;
    std::string closing = "</";
    closing.append(name).append(">");
    return element.size() > closing.size() && element.ends_with(closing);
}

}  // namespace

// None means the text may be edited. A text without a drawing passes the first block, but its text
// boxes are still checked below.
std::optional<std::string> drawing_edit_problem(std::string_view text) {
    if (const auto drawing = find_drawing_element(text)) {
        const std::string_view element = drawing_slice(text, drawing->span);
        if (!well_formed_root_name(element)) return "The drawing's markup is cut off.";
        if (!find_child_element(element, "a:graphic")) return "The drawing has no graphic.";
        for (std::size_t at = 0; const auto picture = find_element_span(element.substr(at), "pic:pic");) {
            if (find_element_span(element.substr(at + picture->start, picture->end - picture->start), "w:txbxContent"))
                return "The picture holds a text box, which cannot be edited.";
            // Spans are relative to the substring searched, so the end is added to `at` and not
            // assigned.
            at += picture->end;
        }
    }
    // Covers the whole text, including text boxes outside the drawing element, because
    // set_text_box_text rewrites those as well.
    for (std::size_t at = 0; const auto box = find_element_span(text.substr(at), "w:txbxContent");) {
        if (!is_closed(text.substr(at + box->start, box->end - box->start), "w:txbxContent"))
            return "The text box's markup is cut off.";
        at += box->end;
    }
    return std::nullopt;
}

std::uint32_t drawing_stacking_height(std::int64_t id) {
    constexpr std::uint64_t base = 251659264;
    constexpr std::uint64_t limit = std::numeric_limits<std::uint32_t>::max();
    // Ids below 1 count as 1, so the lowest height is 251659264 + 1024 = 251660288.
    const std::uint64_t steps = static_cast<std::uint64_t>(std::max<std::int64_t>(id, 1));
    // Tested before the multiplication, so the result cannot wrap in 32 bits. Id 3948542 is the
    // last one that gets a height of its own; larger ids share the maximum.
    if (steps > (limit - base) / 1024) return static_cast<std::uint32_t>(limit);
    return static_cast<std::uint32_t>(base + 1024 * steps);
}

std::string drawing_set_wrap(std::string_view text, TextWrap wrap) {
    const auto drawing = editable_drawing(text);
    if (!drawing) return std::string(text);
    const std::string_view element = drawing_slice(text, drawing->span);
    if (wrap == TextWrap::InLine) {
        // An inline drawing is returned as it stands, because rebuilding it would lose its own
        // distances.
        if (drawing->is_inline) return std::string(text);
        return spliced(text, drawing->span, inline_from_anchor(element));
    }
    // An inline drawing becomes an anchor with square wrapping first, which anchor_with_wrap then
    // replaces with the kind asked for.
    const std::string anchor = drawing->is_inline ? anchor_from_inline(element) : std::string(element);
    return spliced(text, drawing->span, anchor_with_wrap(anchor, wrap));
}

std::string drawing_set_anchor_offset(std::string_view text, std::int64_t x, std::int64_t y) {
    const auto drawing = editable_drawing(text);
    if (!drawing || drawing->is_inline) return std::string(text);
    // The whole position elements are replaced, so an earlier alignment or another reference frame
    // is lost. The new offsets count from the column and the paragraph.
    return spliced(text, drawing->span, anchor_with_positions(drawing_slice(text, drawing->span), [&](bool horizontal) {
                       return horizontal ? "<wp:positionH relativeFrom=\"column\"><wp:posOffset>" + std::to_string(x) +
                                               "</wp:posOffset></wp:positionH>"
                                         : "<wp:positionV relativeFrom=\"paragraph\"><wp:posOffset>" +
                                               std::to_string(y) + "</wp:posOffset></wp:positionV>";
                   }));
}

std::string drawing_set_alignment(std::string_view text, DrawingAlignH horizontal, DrawingAlignV vertical) {
    const auto drawing = editable_drawing(text);
    if (!drawing) return std::string(text);
    // An inline drawing has no position to align, so it is given square wrapping first.
    const std::string anchored = drawing->is_inline ? drawing_set_wrap(text, TextWrap::Square) : std::string(text);
    // The span found earlier belongs to `text`; after the conversion it has to be looked up again.
    const auto anchor = find_drawing_element(anchored);
    if (!anchor || anchor->is_inline) return std::string(text);
    static constexpr std::string_view h_words[] = {"left", "center", "right"};
    static constexpr std::string_view v_words[] = {"top", "center", "bottom"};
    // The enumerators' values serve as indexes, so the words must stand in the same order. A value
    // above 2 falls back to the last word instead of reading past the array.
    const std::string_view h_word = h_words[std::min<std::size_t>(static_cast<std::size_t>(horizontal), 2)];
    const std::string_view v_word = v_words[std::min<std::size_t>(static_cast<std::size_t>(vertical), 2)];
    return spliced(anchored, anchor->span, anchor_with_positions(drawing_slice(anchored, anchor->span), [&](bool is_h) {
                       std::string axis = is_h ? "H" : "V";
                       return "<wp:position" + axis + " relativeFrom=\"margin\"><wp:align>" +
                              std::string(is_h ? h_word : v_word) + "</wp:align></wp:position" + axis + ">";
                   }));
}

std::string drawing_set_size(std::string_view text, std::int64_t cx, std::int64_t cy) {
    // A size of zero or less becomes 1, so the drawing keeps a positive extent.
    const std::string cx_text = std::to_string(std::max<std::int64_t>(cx, 1));
    const std::string cy_text = std::to_string(std::max<std::int64_t>(cy, 1));
    const auto drawing = editable_drawing(text);
    if (!drawing) return std::string(text);
    std::string element(drawing_slice(text, drawing->span));
    if (const auto extent = find_element_span(element, "wp:extent"))
        element = with_size(element, *extent, cx_text, cy_text);
    // The size is stored twice, for the layout and for the shape itself, and both have to agree.
    // This lookup follows the first change, which may have shifted the offsets.
    if (const auto xfrm = find_element_span(element, "a:xfrm")) {
        const std::string_view xfrm_xml = std::string_view(element).substr(xfrm->start, xfrm->end - xfrm->start);
        // Looked for inside a:xfrm alone, because DrawingML also uses the name a:ext for entries
        // of extension lists.
        if (const auto ext = find_element_span(xfrm_xml, "a:ext")) {
            const std::string new_xfrm = with_size(xfrm_xml, *ext, cx_text, cy_text);
            element = spliced(element, *xfrm, new_xfrm);
        }
    }
    return spliced(text, drawing->span, element);
}

std::string drawing_set_crop(std::string_view text, float left, float top, float right, float bottom) {
    if (drawing_edit_problem(text)) return std::string(text);
    const std::pair<std::string_view, std::int64_t> sides[] = {
        {"l", crop_units(left)}, {"t", crop_units(top)}, {"r", crop_units(right)}, {"b", crop_units(bottom)}};
    std::string rect;
    // Sides without a crop are left out: 0.1 on the left and 0.25 on the right give l="10000" and
    // r="25000" alone.
    for (const auto& [name, value] : sides)
        if (value != 0) rect.append(" ").append(name).append("=\"").append(std::to_string(value)).append("\"");
    if (!rect.empty()) rect = "<a:srcRect" + rect + "/>";
    // With all sides at zero `rect` is empty, and this removes the existing crop.
    if (const auto existing = find_element_span(text, "a:srcRect")) return spliced(text, *existing, rect);
    const auto blip = find_element_span(text, "a:blip");
    if (rect.empty() || !blip) return std::string(text);
    // The empty span inserts right behind a:blip, where the schema expects a:srcRect.
    return spliced(text, {blip->end, blip->end}, rect);
}

std::string drawing_set_alt_text(std::string_view text, std::string_view alt_text) {
    if (drawing_edit_problem(text)) return std::string(text);
    const auto doc_pr = find_element_span(text, "wp:docPr");
    if (!doc_pr) return std::string(text);
    const std::string_view tag = start_tag_of(drawing_slice(text, *doc_pr));
    // Children of wp:docPr, such as a link, are kept because just its start tag is replaced.
    return spliced(text, {doc_pr->start, doc_pr->start + tag.size()}, set_tag_attribute(tag, "descr", alt_text));
}

std::optional<std::string> set_text_box_text(std::string_view text, std::string_view content) {
    if (drawing_edit_problem(text)) return std::nullopt;
    const std::string paragraphs = paragraphs_xml_from_text(content);
    std::string out;
    std::size_t pos = 0;
    bool found = false;
    // All text boxes in the text get the same paragraphs. Word commonly stores a box twice, once
    // in mc:Choice and once in mc:Fallback, and the two copies have to match.
    while (const auto box = find_element_span(text.substr(pos), "w:txbxContent")) {
        const std::string_view element = text.substr(pos + box->start, box->end - box->start);
        std::string_view tag = start_tag_of(element);
        if (!tag.ends_with('>')) return std::nullopt;
        out.append(text.substr(pos, box->start));
        // An empty-element tag has to be opened to hold paragraphs: `<w:txbxContent />` loses the
        // slash and the space before it and becomes `<w:txbxContent>`.
        if (tag.ends_with("/>")) {
            tag.remove_suffix(2);
            while (!tag.empty() && is_xml_space(tag.back())) tag.remove_suffix(1);
            out.append(tag).append(">");
        } else {
            out.append(tag);
        }
        out.append(paragraphs).append("</w:txbxContent>");
        pos += box->end;
        found = true;
    }
    // Reports a text without a text box as none, so the caller can tell it from a completed edit.
    if (!found) return std::nullopt;
    out.append(text.substr(pos));
    return out;
}

}  // namespace docx
