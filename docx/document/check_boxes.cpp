/*
 * Builds, reads and rewrites check box content controls directly as XML text, without a tree of
 * nodes. Inserting declares the w14 prefix on the body, picks an id, then puts a new unchecked
 * control into a paragraph. Reading takes the state and the two symbols from the first matching
 * tags. Setting a state takes symbols from the caller, normally those just read, and rewrites the
 * state mark, both symbol elements and the visible glyph together, so that what is stored and what
 * is shown agree.
 */
#include "docx/document/check_boxes.hpp"

#include "docx/body/body.hpp"
#include "docx/document/document.hpp"
#include "docx/document/w_ids.hpp"
#include "docx/xml/entities.hpp"
#include "docx/xml/lexer.hpp"
#include "docx/xml/npos.hpp"
#include "docx/xml/on_off.hpp"
#include "docx/xml/replace_element.hpp"
#include "docx/xml/root_namespaces.hpp"
#include "docx/xml/schema_order.hpp"
#include "docx/xml/utf8.hpp"
#include "docx/xml/xml_elements.hpp"

#include <array>
#include <cstdio>

namespace docx {

namespace {

// Upper-case hexadecimal with at least four digits, as the symbol elements hold it.
std::string hex_code_point(char32_t c) {
    // Four is a minimum width: U+00FE gives "00FE", while U+1F5F9 keeps its five digits. The
    // widest 32-bit value takes eight, so the buffer always has room.
    std::array<char, 16> buffer{};
    std::snprintf(buffer.data(), buffer.size(), "%04X", static_cast<unsigned>(c));
    return buffer.data();
}

// A hexadecimal unsigned 32-bit number (one leading "+" allowed) that is a scalar value.
std::optional<char32_t> read_hex_scalar(std::string_view text) {
    if (text.starts_with('+')) text.remove_prefix(1);
    // Eight digits are the most that fit 32 bits, so the multiplication below cannot overflow.
    // Leading zeros count towards the eight, and a lone "+" is empty by now and refused.
    if (text.empty() || text.size() > 8) return std::nullopt;
    std::uint32_t value = 0;
    for (const char c : text) {
        std::uint32_t digit = 0;
        if (c >= '0' && c <= '9') {
            digit = c - '0';
        } else if (c >= 'a' && c <= 'f') {
            digit = c - 'a' + 10;
        } else if (c >= 'A' && c <= 'F') {
            digit = c - 'A' + 10;
        } else {
            return std::nullopt;
        }
        value = value * 16 + digit;
    }
    // Surrogates and values past the last code point have no UTF-8 form, so they are refused
    // before a glyph can reach append_utf8.
    if (value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return std::nullopt;
    return static_cast<char32_t>(value);
}

std::string glyph_text(char32_t glyph) {
    std::string text;
    append_utf8(text, glyph);
    return text;
}

std::string fonts_element(std::string_view font) {
    const std::string escaped = escape_xml_attribute(font);
    return "<w:rFonts w:ascii=\"" + escaped + "\" w:eastAsia=\"" + escaped + "\" w:hAnsi=\"" + escaped +
           "\" w:hint=\"eastAsia\"/>";
}

std::string state_element(std::string_view name, char32_t glyph, std::string_view font) {
    std::string out = "<";
    out.append(name).append(" w14:val=\"").append(hex_code_point(glyph)).append("\" w14:font=\"");
    out.append(escape_xml_attribute(font)).append("\"/>");
    return out;
}

// The tag of the first `open` in the text, up to its ">".
std::optional<std::string_view> first_tag(std::string_view xml, std::string_view open) {
    // This is a plain prefix match: an `open` without a closing blank also finds longer element
    // names that begin the same way.
    const std::size_t at = xml.find(open);
    if (at == npos) return std::nullopt;
    const std::size_t gt = xml.find('>', at);
    if (gt == npos) return std::nullopt;
    return xml.substr(at, gt + 1 - at);
}

void read_state(std::string_view xml, std::string_view open, char32_t& glyph, std::string& font) {
    const auto tag = first_tag(xml, open);
    if (!tag) return;
    // Glyph and font are read independently. Whichever is missing, or is not a valid hexadecimal
    // scalar, leaves the caller's value in place, which is how defaults survive.
    if (const auto value = attribute_value(*tag, "w14:val"))
        if (const auto scalar = read_hex_scalar(*value)) glyph = *scalar;
    if (const auto value = attribute_value(*tag, "w14:font")) font = unescape_xml(*value);
}

// Replaces the state element, or adds it before every end of w14:checkbox.
std::string set_state_element(std::string_view xml, std::string_view name, std::string_view element) {
    if (auto replaced = replace_element(xml, name, element)) return std::move(*replaced);
    constexpr std::string_view close = "</w14:checkbox>";
    std::string out;
    std::size_t from = 0;
    for (std::size_t at = xml.find(close); at != npos; at = xml.find(close, at + close.size())) {
        out.append(xml.substr(from, at - from)).append(element);
        // Copying resumes at the end tag itself, not after it, so the tag follows the inserted
        // element in the next piece or in the final append.
        from = at;
    }
    out.append(xml.substr(from));
    return out;
}

}  // namespace

bool ensure_body_namespaces(Body& body, std::span<const NamespaceBinding> bindings,
                            std::span<const std::string_view> ignorable) {
    const std::string text = body.to_xml();
    const std::string changed = ensure_namespaces(text, "w:document", bindings, ignorable);
    // Text that already has the bindings is not adopted again, so the body's blocks stay as they
    // are. False is returned only when the changed text cannot be adopted.
    return changed == text || body.adopt_xml(changed);
}

std::optional<std::pair<std::size_t, std::size_t>> insert_check_box(Document& document, std::size_t block,
                                                                    std::size_t offset) {
    if (block >= document.body.blocks.size() || !document.body.blocks[block]->paragraph()) return std::nullopt;
    const std::array<NamespaceBinding, 1> w14{{{"w14", wordml_2010_namespace}}};
    const std::array<std::string_view, 1> ignorable{"w14"};
    // The prefix has to be bound before any w14 markup goes in. This may replace the body's
    // content, so the blocks are looked up again for the insertion below.
    if (!ensure_body_namespaces(document.body, w14, ignorable)) return std::nullopt;
    // The body is written out afresh here, so the id is chosen against its present content and not
    // an earlier copy.
    const std::uint32_t id = next_free_w_id(document.package, document.body.to_xml());
    const CheckBoxSymbols symbols;
    std::string xml =
        "<w:sdt><w:sdtPr><w:id w:val=\"" + std::to_string(id) + "\"/><w14:checkbox><w14:checked w14:val=\"0\"/>";
    xml.append(state_element("w14:checkedState", symbols.checked, symbols.checked_font));
    xml.append(state_element("w14:uncheckedState", symbols.unchecked, symbols.unchecked_font));
    xml.append("</w14:checkbox></w:sdtPr><w:sdtContent>");
    // The visible glyph is the unchecked one, matching the w14:checked value of 0 written above.
    xml.append(check_box_glyph_run(symbols.unchecked, symbols.unchecked_font)).append("</w:sdtContent></w:sdt>");
    return Body::insert_run_xml(document.body.blocks, block, offset, xml);
}

std::string check_box_glyph_run(char32_t glyph, std::string_view font) {
    // A symbol read from a document can be any scalar, markup characters included: the value
    // "0026" is an ampersand, so the glyph is escaped like other text.
    return "<w:r><w:rPr>" + fonts_element(font) + "</w:rPr><w:t>" + escape_xml_text(glyph_text(glyph)) + "</w:t></w:r>";
}

CheckBoxState check_box_state(std::string_view xml) {
    if (xml.find("<w14:checkbox") == npos) return CheckBoxState::NotACheckBox;
    // The blank ending the search text keeps w14:checkedState, which starts with the same letters,
    // from being taken for the state mark.
    const auto tag = first_tag(xml, "<w14:checked ");
    if (!tag) return CheckBoxState::NotACheckBox;
    return read_on_off(attribute_value(*tag, "w14:val"), false) ? CheckBoxState::Checked : CheckBoxState::Unchecked;
}

std::optional<CheckBoxSymbols> check_box_symbols(std::string_view xml) {
    if (xml.find("<w14:checkbox") == npos) return std::nullopt;
    // Starts from the default symbols, so a check box that lacks a state element, or has an
    // unreadable one, still yields a usable pair.
    CheckBoxSymbols symbols;
    read_state(xml, "<w14:checkedState", symbols.checked, symbols.checked_font);
    read_state(xml, "<w14:uncheckedState", symbols.unchecked, symbols.unchecked_font);
    return symbols;
}

std::optional<std::string> set_check_box_state(std::string_view xml, bool checked, const CheckBoxSymbols& symbols) {
    if (check_box_state(xml) == CheckBoxState::NotACheckBox) return std::nullopt;
    auto out =
        replace_element(xml, "w14:checked", checked ? "<w14:checked w14:val=\"1\"/>" : "<w14:checked w14:val=\"0\"/>");
    if (!out) return std::nullopt;
    *out = set_state_element(*out, "w14:checkedState",
                             state_element("w14:checkedState", symbols.checked, symbols.checked_font));
    *out = set_state_element(*out, "w14:uncheckedState",
                             state_element("w14:uncheckedState", symbols.unchecked, symbols.unchecked_font));
    // Looked up only now because the replacements above can change the text's length, which would
    // shift offsets taken earlier.
    const auto content = find_element_span(*out, "w:sdtContent");
    if (!content) return std::nullopt;
    const char32_t glyph = checked ? symbols.checked : symbols.unchecked;
    const std::string_view font = checked ? symbols.checked_font : symbols.unchecked_font;

    // This view, and the run view cut from it, point into the output string, which must stay
    // untouched until the new content is complete.
    const std::string_view content_xml = std::string_view(*out).substr(content->start, content->end - content->start);
    std::string new_content = "<w:sdtContent>";
    // The new content is a single run. It takes its formatting from the first run found, so size
    // or colour set on the box outlives the change; without a run, a plain one is built.
    if (const auto run = find_element_span(content_xml, "w:r")) {
        const std::string_view run_xml = content_xml.substr(run->start, run->end - run->start);
        std::string rpr;
        if (const auto rpr_span = find_child_element(run_xml, "w:rPr"))
            rpr = expand_empty_element(run_xml.substr(rpr_span->start, rpr_span->end - rpr_span->start), "w:rPr");
        // The font must change with the glyph, since the two states may use different fonts. Other
        // properties are kept, and the order table gives w:rFonts its place among them.
        rpr = set_property_child(rpr, "w:rPr", "w:rFonts", fonts_element(font), RPR_CHILD_ORDER);
        new_content.append("<w:r>").append(rpr).append("<w:t>").append(escape_xml_text(glyph_text(glyph)));
        new_content.append("</w:t></w:r>");
    } else {
        new_content.append(check_box_glyph_run(glyph, font));
    }
    new_content.append("</w:sdtContent>");
    // Comes last, as it ends the validity of the views above. The span covers the whole element,
    // so the new content brings its own start and end tags.
    out->replace(content->start, content->end - content->start, new_content);
    return out;
}

}  // namespace docx
