/*
 * Reads and writes a paragraph's borders and shading directly in the text of its w:pPr. The
 * readers look up the paragraph, find the child element and turn its attributes into values; the
 * writers build the child's XML and hand it to set_paragraph_property, which alone changes the
 * blocks. An empty string passed there means removal, so both writers leave their text empty when
 * nothing is wanted.
 */
#include "docx/drawings/paragraph_borders.hpp"

#include "docx/body/body_edit.hpp"
#include "docx/format/paragraph_format.hpp"
#include "docx/xml/lexer.hpp"
#include "docx/xml/schema_order.hpp"

namespace docx {

namespace {

std::optional<BorderSpec> side_of(std::string_view borders, std::string_view name) {
    const auto tag = find_child_start_tag(borders, name);
    return tag ? parse_border(*tag) : std::nullopt;
}

}  // namespace

// The space of `border` is overwritten on all four sides: a border with space 10 comes out with 1
// at top and bottom and 4 at left and right.
ParagraphBorders ParagraphBorders::box_from(const BorderSpec& border) {
    BorderSpec above_below = border;
    above_below.space = 1;
    BorderSpec beside = border;
    beside.space = 4;
    return {above_below, beside, above_below, beside, std::nullopt};
}

bool set_paragraph_property(std::vector<BlockPtr>& blocks, std::size_t block, std::string_view child_name,
                            std::string_view child_xml) {
    const Paragraph* paragraph = paragraph_at(blocks, block);
    if (!paragraph) return false;
    const std::optional<std::string_view> child =
        child_xml.empty() ? std::nullopt : std::optional<std::string_view>(child_xml);
    // An empty `child_xml` becomes nullopt here, which asks for the child to be taken out.
    const std::string ppr = set_property_child(paragraph->ppr, "w:pPr", child_name, child, PPR_CHILD_ORDER);
    // Writing what is already there leaves the block untouched, yet still returns true: the result
    // tells whether there was a paragraph, not whether it changed.
    if (ppr != paragraph->ppr) replace_paragraph_properties(blocks, block, ppr);
    return true;
}

ParagraphBorders parse_paragraph_borders(std::string_view ppr) {
    const auto span = find_child_element(ppr, "w:pBdr");
    if (!span) return {};
    // Narrowing to the w:pBdr element first keeps a like-named element elsewhere in the properties
    // from being read as a side.
    const std::string_view borders = ppr.substr(span->start, span->end - span->start);
    return {side_of(borders, "w:top"), side_of(borders, "w:left"), side_of(borders, "w:bottom"),
            side_of(borders, "w:right"), side_of(borders, "w:between")};
}

ParagraphBorders paragraph_borders_at(const std::vector<BlockPtr>& blocks, std::size_t block) {
    const Paragraph* paragraph = paragraph_at(blocks, block);
    return paragraph ? parse_paragraph_borders(paragraph->ppr) : ParagraphBorders{};
}

void set_paragraph_borders(std::vector<BlockPtr>& blocks, std::size_t block,
                           const std::optional<ParagraphBorders>& borders) {
    std::string xml;
    if (borders) {
        // The array follows the schema's order for the children of w:pBdr, and the loop writes in
        // array order. Its optionals are references into `borders`, not copies.
        const std::pair<std::string_view, const std::optional<BorderSpec>&> sides[] = {{"top", borders->top},
                                                                                       {"left", borders->left},
                                                                                       {"bottom", borders->bottom},
                                                                                       {"right", borders->right},
                                                                                       {"between", borders->between}};
        for (const auto& [name, side] : sides)
            if (side) xml.append(border_element_xml(name, *side, false));
        if (!xml.empty()) xml = "<w:pBdr>" + xml + "</w:pBdr>";
    }
    set_paragraph_property(blocks, block, "w:pBdr", xml);
}

std::optional<std::string> paragraph_shading(const std::vector<BlockPtr>& blocks, std::size_t block) {
    const Paragraph* paragraph = paragraph_at(blocks, block);
    if (!paragraph) return std::nullopt;
    const auto tag = find_child_start_tag(paragraph->ppr, "w:shd");
    if (!tag) return std::nullopt;
    const auto fill = attribute_value(*tag, "w:fill");
    if (!fill || *fill == "auto") return std::nullopt;
    return std::string(*fill);
}

void set_paragraph_shading(std::vector<BlockPtr>& blocks, std::size_t block, std::optional<std::string_view> colour) {
    std::string xml;
    if (colour) {
        const auto hex = normalize_hex_colour(*colour);
        // Returns before the write, because going on with `xml` still empty would remove the
        // existing shading.
        if (!hex) return;
        xml = R"(<w:shd w:val="clear" w:color="auto" w:fill=")" + *hex + R"("/>)";
    }
    set_paragraph_property(blocks, block, "w:shd", xml);
}

}  // namespace docx
