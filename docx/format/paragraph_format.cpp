/*
 * Edits the w:pPr text of one paragraph in a block list. Each setter first obtains a paragraph it
 * may change, returning quietly when the block is something else, and then rewrites single
 * children or attributes at their schema place. The paragraph also caches its style id beside that
 * text, so code that changes w:pStyle has to update both. The indent and outline setters consult
 * the styles, because removing a value would let the one from the style show again.
 */
#include "docx/format/paragraph_format.hpp"

#include "docx/body/body_edit.hpp"
#include "docx/styles/paragraph_props.hpp"
#include "docx/styles/style_resolution.hpp"
#include "docx/styles/styles.hpp"
#include "docx/xml/lexer.hpp"
#include "docx/xml/numbers.hpp"
#include "docx/xml/schema_order.hpp"

#include <algorithm>
#include <array>
#include <cstdint>

namespace docx {

namespace {

// The w:pPr children that hold one on/off value.
constexpr std::array<std::string_view, 18> kParagraphToggles = {
    "w:keepNext",
    "w:keepLines",
    "w:pageBreakBefore",
    "w:widowControl",
    "w:suppressLineNumbers",
    "w:suppressAutoHyphens",
    "w:kinsoku",
    "w:wordWrap",
    "w:overflowPunct",
    "w:topLinePunct",
    "w:autoSpaceDE",
    "w:autoSpaceDN",
    "w:bidi",
    "w:adjustRightInd",
    "w:snapToGrid",
    "w:contextualSpacing",
    "w:mirrorIndents",
    "w:suppressOverlap",
};

// The paragraph at `block` made unique for changing, or null when it is no paragraph.
Paragraph* editable_paragraph(std::vector<BlockPtr>& blocks, std::size_t block) {
    // The check comes first, so a block of another kind is neither copied nor changed.
    return paragraph_at(blocks, block) ? &mutable_paragraph(blocks[block]) : nullptr;
}

// An element replaces the child or is inserted at its place in PPR_CHILD_ORDER; no element removes
// the child.
void set_ppr_child(Paragraph& paragraph, std::string_view name, std::optional<std::string_view> element) {
    paragraph.ppr = set_property_child(paragraph.ppr, "w:pPr", name, element, PPR_CHILD_ORDER);
}

// Works on the named attributes alone, which lets line spacing and space before and after share
// one w:spacing element. A change without a value removes its attribute.
void set_ppr_attributes(Paragraph& paragraph, std::string_view name, std::span<const AttributeChange> changes) {
    paragraph.ppr = set_property_child_attributes(paragraph.ppr, "w:pPr", name, changes, PPR_CHILD_ORDER);
}

// `<name w:val="value"/>`.
std::string paragraph_val_element(std::string_view name, std::string_view value) {
    // The value is written as it stands, so text from a caller must be escaped beforehand.
    std::string element = "<";
    element.append(name).append(R"( w:val=")").append(value).append(R"("/>)");
    return element;
}

// An indent attribute: written when it is wanted or when it overrides one the style
// gives, else removed.
std::optional<std::string> indent_value(std::int32_t twips, float inherited_points) {
    // The two numbers have different units, which does no harm as both are compared with zero
    // alone. A wanted 0 over a style's 36 points is written as "0"; with nothing inherited the
    // attribute is left out.
    if (twips == 0 && inherited_points == 0.0F) return std::nullopt;
    return std::to_string(twips);
}

}  // namespace

void set_paragraph_indent(std::vector<BlockPtr>& blocks, std::size_t block, std::int32_t left, std::int32_t right,
                          std::int32_t first_line, const Styles& styles) {
    Paragraph* paragraph = editable_paragraph(blocks, block);
    // The w:ind child is taken out of a copy of the properties; the paragraph keeps its own until
    // the changes are applied below.
    if (!paragraph) return;
    // What the paragraph would have without its own indents.
    const ParagraphProps inherited = resolve_paragraph_props(
        styles, paragraph->style, set_property_child(paragraph->ppr, "w:pPr", "w:ind", std::nullopt, PPR_CHILD_ORDER));
    // The most negative value has no positive hanging indent; it counts as none.
    if (first_line == INT32_MIN) first_line = 0;
    std::optional<std::string> first;
    std::optional<std::string> hanging;
    // First-line and hanging indents exclude each other, so one is set and the other stays empty,
    // which removes it. A first_line of -360 becomes w:hanging="360".
    if (first_line > 0)
        first = std::to_string(first_line);
    else if (first_line < 0)
        hanging = std::to_string(-first_line);
    else
        first = indent_value(0, inherited.first_line);
    // w:start and w:end are other names for the left and right indents. They are removed so that
    // an old value cannot compete with the new one.
    const std::array<AttributeChange, 6> changes = {{
        {"w:left", indent_value(left, inherited.indent_left)},
        {"w:start", std::nullopt},
        {"w:right", indent_value(right, inherited.indent_right)},
        {"w:end", std::nullopt},
        {"w:firstLine", first},
        {"w:hanging", hanging},
    }};
    set_ppr_attributes(*paragraph, "w:ind", changes);
}

void set_line_spacing(std::vector<BlockPtr>& blocks, std::size_t block, float multiple) {
    Paragraph* paragraph = editable_paragraph(blocks, block);
    if (!paragraph) return;
    // Under the "auto" rule w:line counts 240ths of a line, so 1.5 becomes 360. The rule is
    // written along with it because "exact" or "atLeast" would make the same number a distance in
    // twips.
    const std::array<AttributeChange, 2> changes = {{
        {"w:line", std::to_string(round_to_int32(static_cast<double>(multiple) * 240.0))},
        {"w:lineRule", "auto"},
    }};
    set_ppr_attributes(*paragraph, "w:spacing", changes);
}

void set_paragraph_spacing(std::vector<BlockPtr>& blocks, std::size_t block, std::uint32_t before,
                           std::uint32_t after) {
    Paragraph* paragraph = editable_paragraph(blocks, block);
    if (!paragraph) return;
    // Automatic spacing takes precedence over the numbers, so both of its attributes are removed
    // for the new values to show.
    const std::array<AttributeChange, 4> changes = {{
        {"w:before", std::to_string(before)},
        {"w:after", std::to_string(after)},
        {"w:beforeAutospacing", std::nullopt},
        {"w:afterAutospacing", std::nullopt},
    }};
    set_ppr_attributes(*paragraph, "w:spacing", changes);
}

void set_outline_level(std::vector<BlockPtr>& blocks, std::size_t block, std::optional<std::uint8_t> level,
                       const Styles& styles) {
    Paragraph* paragraph = editable_paragraph(blocks, block);
    if (!paragraph) return;
    if (level) {
        // Level 9 is kept for body text, hence the cap at 8. Levels count from zero, so 0 is the
        // top one.
        const std::string value = std::to_string(std::min(*level, std::uint8_t{8}));
        set_ppr_child(*paragraph, "w:outlineLvl", paragraph_val_element("w:outlineLvl", value));
        return;
    }
    set_ppr_child(*paragraph, "w:outlineLvl", std::nullopt);
    // A heading style would still give its level: 9 makes the paragraph body text.
    const auto inherited = inherited_ppr_element(styles, paragraph->style, paragraph->ppr, "w:outlineLvl");
    const auto value = inherited ? attribute_value(*inherited, "w:val") : std::nullopt;
    // An unreadable inherited value counts as 9, meaning no level to cancel. An inherited "1"
    // makes the paragraph write 9, while an inherited "9" leaves it without the element.
    if (value && read_uint32(*value).value_or(9) < 9)
        set_ppr_child(*paragraph, "w:outlineLvl", paragraph_val_element("w:outlineLvl", "9"));
}

void set_paragraph_toggle(std::vector<BlockPtr>& blocks, std::size_t block, std::string_view name, bool on) {
    // The name becomes part of the markup, so it must be in the list; testing it first also leaves
    // the paragraph untouched for other names.
    if (std::ranges::find(kParagraphToggles, name) == kParagraphToggles.end()) return;
    Paragraph* paragraph = editable_paragraph(blocks, block);
    if (!paragraph) return;
    std::string element = "<";
    // Switching off writes an explicit 0 instead of removing the child, since a style could
    // otherwise switch it back on. An element without w:val means on.
    element.append(name).append(on ? "/>" : R"( w:val="0"/>)");
    set_ppr_child(*paragraph, name, element);
}

void set_paragraph_alignment(std::vector<BlockPtr>& blocks, std::size_t block, ParagraphAlignment alignment) {
    Paragraph* paragraph = editable_paragraph(blocks, block);
    if (!paragraph) return;
    // Left also serves for a value outside the enumeration. The schema's word for justified text
    // is "both".
    std::string_view value = "left";
    switch (alignment) {
        case ParagraphAlignment::Center:
            value = "center";
            break;
        case ParagraphAlignment::Right:
            value = "right";
            break;
        case ParagraphAlignment::Justify:
            value = "both";
            break;
        case ParagraphAlignment::Left:
            break;
    }
    set_ppr_child(*paragraph, "w:jc", paragraph_val_element("w:jc", value));
}

void set_paragraph_style(std::vector<BlockPtr>& blocks, std::size_t block, std::optional<std::string_view> style_id) {
    Paragraph* paragraph = editable_paragraph(blocks, block);
    if (!paragraph) return;
    if (!style_id) {
        set_ppr_child(*paragraph, "w:pStyle", std::nullopt);
        // The cached id goes together with the element, or later style lookups would still use the
        // old style.
        paragraph->style.reset();
        return;
    }
    // Ids are compared as written in the styles part; decoding first keeps an id that
    // is already escaped from being escaped twice.
    std::string written = escape_xml_attribute(decode_attribute_value(*style_id));
    // An id given as A&B and one given as A&amp;B are both written as A&amp;B.
    set_ppr_child(*paragraph, "w:pStyle", paragraph_val_element("w:pStyle", written));
    // The cache holds the same escaped form as the element. The move comes last because the text
    // is still needed for the element above.
    paragraph->style = std::move(written);
}

void replace_paragraph_properties(std::vector<BlockPtr>& blocks, std::size_t block, std::string_view ppr) {
    Paragraph* paragraph = editable_paragraph(blocks, block);
    if (!paragraph) return;
    // The section break is copied out before the assignment below, because the span holds offsets
    // into the old text.
    std::optional<std::string> sectpr;
    if (const auto span = find_child_element(paragraph->ppr, "w:sectPr"))
        sectpr = paragraph->ppr.substr(span->start, span->end - span->start);
    paragraph->ppr = ppr;
    // A section break in the new properties wins; the old one is put back when they have none.
    if (sectpr && ppr.find("<w:sectPr") == std::string_view::npos) set_ppr_child(*paragraph, "w:sectPr", *sectpr);
    // The cached style follows the new properties.
    const auto style = child_val(paragraph->ppr, "w:pStyle");
    paragraph->style = style ? std::optional<std::string>(*style) : std::nullopt;
}

}  // namespace docx
