/*
 * Turns the raw XML of a drawing into a DrawingProps value without changing the text.
 * parse_drawing first locates the drawing element, then reads extent, alternative text, wrapping
 * and position from its direct children, while the picture reference and crop come from a deeper
 * search of the markup with text box content cut out. Numbers go through parse_int_or_zero, so an
 * absent attribute and an unreadable one both become 0. Nearly everything here passes views into
 * the caller's text, which must therefore outlive them; the returned structs own their strings.
 */
#include "docx/drawings/drawing_props.hpp"

#include "docx/xml/fragments.hpp"
#include "docx/xml/npos.hpp"
#include "docx/xml/numbers.hpp"
#include "docx/xml/on_off.hpp"
#include "docx/xml/utf8.hpp"
#include "docx/xml/xml_elements.hpp"

#include <vector>

namespace docx {

namespace {

// Goes left to right and never rescans what it has inserted. `from` must not be empty: find would
// then match at the same position forever.
std::string replaced_all(std::string_view text, std::string_view from, std::string_view to) {
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    for (std::size_t at = text.find(from); at != npos; at = text.find(from, pos)) {
        out.append(text.substr(pos, at - pos)).append(to);
        pos = at + from.size();
    }
    out.append(text.substr(pos));
    return out;
}

// The five named references replaced one after the other, "&amp;" last, so an
// encoded ampersand is decoded once only. Character references stay as written.
std::string decoded_alt_text(std::string_view raw) {
    // Worked case: "&amp;lt;" holds no "&lt;" at this point, so only the last step touches it and
    // the result is the literal text "&lt;", not "<".
    std::string text = replaced_all(raw, "&lt;", "<");
    text = replaced_all(text, "&gt;", ">");
    text = replaced_all(text, "&quot;", "\"");
    text = replaced_all(text, "&apos;", "'");
    return replaced_all(text, "&amp;", "&");
}

std::optional<std::string_view> first_element(std::string_view text, std::string_view name) {
    const auto span = find_element_span(text, name);
    if (!span) return std::nullopt;
    return text.substr(span->start, span->end - span->start);
}

std::int64_t int_attribute(std::string_view tag, std::string_view name) {
    return parse_int_or_zero(attribute_value(tag, name));
}

// The attribute counts in 1/100000 of the picture's side, so "25000" gives 0.25 and an absent side
// gives 0. The value is not limited to 0 to 1 here.
float crop_fraction(std::string_view tag, std::string_view name) {
    return static_cast<float>(int_attribute(tag, name)) / 100000.0F;
}

// The drawing's own markup: its text without the content of its text boxes, which
// belongs to the paragraphs and drawings inside them. A view when it has none.
std::string_view own_markup(std::string_view element, std::string& storage) {
    auto box = find_element_span(element, "w:txbxContent");
    if (!box) return element;
    // Each search runs on the rest of the text, so the span offsets are relative to `pos`: the
    // piece before the box has length box->start, and `pos` advances by box->end rather than being
    // set to it.
    std::size_t pos = 0;
    for (; box; box = find_element_span(element.substr(pos), "w:txbxContent")) {
        storage.append(element.substr(pos, box->start));
        pos += box->end;
    }
    storage.append(element.substr(pos));
    return storage;
}

// `behind` matters only when there is no wrap element or it is wp:wrapNone; with the other
// wrappings it is ignored. A wp:wrap name not listed here falls through to TopAndBottom.
TextWrap wrap_of(std::string_view wrap_name, bool behind) {
    if (wrap_name.empty() || wrap_name == "wp:wrapNone") return behind ? TextWrap::BehindText : TextWrap::InFrontOfText;
    if (wrap_name == "wp:wrapSquare") return TextWrap::Square;
    if (wrap_name == "wp:wrapTight") return TextWrap::Tight;
    if (wrap_name == "wp:wrapThrough") return TextWrap::Through;
    return TextWrap::TopAndBottom;
}

}  // namespace

std::optional<DrawingElement> find_drawing_element(std::string_view text) {
    // Candidates are tried in text order and both names are tested at each one, so the outermost
    // drawing wins over one nested in it, whichever kind either is.
    for (std::size_t at = text.find("<wp:"); at != npos; at = text.find("<wp:", at + 1)) {
        const std::string_view rest = text.substr(at);
        for (const std::string_view name : {"wp:inline", "wp:anchor"}) {
            if (starts_with_tag(rest, name))
                return DrawingElement{{at, element_end(text, at, name)}, name == "wp:inline"};
        }
    }
    return std::nullopt;
}

std::optional<DrawingProps> parse_drawing(std::string_view text) {
    const auto found = find_drawing_element(text);
    if (!found) return std::nullopt;
    const std::string_view element = text.substr(found->span.start, found->span.end - found->span.start);
    const std::string_view tag = start_tag_of(element);
    const std::vector<ChildElement> children = child_elements(element);
    // Looks at direct children only and returns the first match, so the wp:extent or wp:docPr of a
    // drawing nested in a text box is not picked up. Child offsets count from the start of
    // `element`, not of `text`.
    const auto child = [&](std::string_view name) -> std::optional<std::string_view> {
        for (const ChildElement& c : children)
            if (c.name == name) return element.substr(c.start, c.end - c.start);
        return std::nullopt;
    };

    // Must live as long as `own`, which is a view into it when the drawing has a text box.
    std::string storage;
    const std::string_view own = own_markup(element, storage);

    DrawingProps props;
    props.has_picture = own.find("<pic:pic") != npos;
    props.is_inline = found->is_inline;
    if (const auto extent = child("wp:extent")) {
        const std::string_view extent_tag = start_tag_of(*extent);
        props.cx = int_attribute(extent_tag, "cx");
        props.cy = int_attribute(extent_tag, "cy");
    }
    if (const auto doc_pr = child("wp:docPr"))
        if (const auto descr = attribute_value(start_tag_of(*doc_pr), "descr"))
            props.alt_text = decoded_alt_text(*descr);
    // An inline drawing keeps the defaults: TextWrap::InLine and no positions.
    if (!props.is_inline) {
        std::string_view wrap_name;
        for (const ChildElement& c : children) {
            if (c.name.starts_with("wp:wrap")) {
                wrap_name = c.name;
                break;
            }
        }
        props.wrap = wrap_of(wrap_name, read_on_off(attribute_value(tag, "behindDoc"), false));
        if (const auto h = child("wp:positionH")) props.position_h = parse_drawing_position(*h);
        if (const auto v = child("wp:positionV")) props.position_v = parse_drawing_position(*v);
    }
    // a:blip and a:srcRect sit deep inside the graphic, so they are searched at any depth, which
    // is why `own` is used instead of `element`.
    if (const auto blip = first_element(own, "a:blip"))
        if (const auto embed = attribute_value(start_tag_of(*blip), "r:embed"))
            props.image_rel_id = std::string(*embed);
    if (const auto source_rect = first_element(own, "a:srcRect")) {
        const std::string_view rect_tag = start_tag_of(*source_rect);
        props.crop = {crop_fraction(rect_tag, "l"), crop_fraction(rect_tag, "t"), crop_fraction(rect_tag, "r"),
                      crop_fraction(rect_tag, "b")};
    }
    return props;
}

DrawingPosition parse_drawing_position(std::string_view text) {
    DrawingPosition position;
    if (const auto relative_from = attribute_value(start_tag_of(text), "relativeFrom"))
        position.relative_from = std::string(*relative_from);
    if (const auto align = first_element(text, "wp:align"))
        position.align = std::string(element_inner_text(*align, "wp:align"));
    if (const auto offset = first_element(text, "wp:posOffset"))
        position.offset = parse_int_or_zero(element_inner_text(*offset, "wp:posOffset"));
    return position;
}

// For "<wp:align>center</wp:align>" the tag takes 10 characters and the closing tag 11 of 27,
// leaving "center".
std::string_view element_inner_text(std::string_view text, std::string_view name) {
    const std::string_view tag = start_tag_of(text);
    if (!tag.ends_with('>') || tag.ends_with("/>")) return {};
    std::string closing = "</";
    closing.append(name).append(">");
    const std::size_t end = element_end(text, 0, name);
    // Keeps the subtraction below from wrapping around when the element ends too early to hold
    // both tags.
    if (end < tag.size() + closing.size()) return {};
    const std::string_view content = text.substr(tag.size(), end - tag.size());
    if (!content.ends_with(closing)) return {};
    return trim_white_space(content.substr(0, content.size() - closing.size()));
}

std::int64_t parse_int_or_zero(std::optional<std::string_view> text) {
    if (!text) return 0;
    return read_int64(trim_white_space(*text)).value_or(0);
}

}  // namespace docx
