/*
 * Turns the markup of a text box shape into lines placed from the box's top-left corner, plus the
 * fill and outline to paint. The inner content is parsed as a small document body, and its
 * paragraphs are laid out one under the other between the insets. Once the lines are placed, those
 * that start too low are dropped and the rest shifted for the vertical anchor. Fill and outline
 * are read separately, with the shape's own properties tried before its style's theme references.
 */
#include "voru/layout/objects/text_box_layout.hpp"

#include "docx/body/body.hpp"
#include "docx/drawings/drawing_props.hpp"
#include "docx/styles/style_resolution.hpp"
#include "docx/xml/lexer.hpp"
#include "docx/xml/numbers.hpp"
#include "docx/xml/units.hpp"
#include "voru/layout/objects/drawing_colours.hpp"
#include "voru/layout/text/line_building.hpp"
#include "voru/layout/text/paragraph_runs.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace voru {

namespace {

// The narrowest a box's lines get, px.
constexpr float kMinTextBoxWidth = 8.0F;
// Equal to 0.75 points at 12700 EMU to the point, the same width a style reference gives.
constexpr std::int64_t kDefaultOutlineEmu = 9525;
constexpr float kStyleOutlinePoints = 0.75F;
constexpr platform::Rgba kWhite{255, 255, 255, 255};
constexpr platform::Rgba kBlack{0, 0, 0, 255};

struct Insets {
    float left = 0, top = 0, right = 0, bottom = 0;
};

// The finite test comes first because std::max would hand a NaN back unchanged. Negative sizes
// become 0 too.
float finite_or_zero(float value) { return std::isfinite(value) ? std::max(value, 0.0F) : 0.0F; }

// The fallback covers both a missing attribute and one that does not read as an integer. A
// negative number is returned as it is, so callers bound the result.
std::int64_t emu_attribute(std::string_view start_tag, std::string_view name, std::int64_t fallback) {
    const auto value = docx::attribute_value(start_tag, name);
    const auto number = value ? docx::read_int64(*value) : std::nullopt;
    return number.value_or(fallback);
}

// Without a '>' the find gives npos and the whole text is returned.
std::string_view start_tag(std::string_view element) { return element.substr(0, element.find('>')); }

Insets insets_of(std::optional<std::string_view> body_pr, const ViewFlags& view) {
    // A missing wps:bodyPr is read as an empty tag, which sends each inset to its default.
    const std::string_view tag = body_pr ? start_tag(*body_pr) : std::string_view();
    return {extent_px(emu_attribute(tag, "lIns", kDefaultSideInset), view),
            extent_px(emu_attribute(tag, "tIns", kDefaultTopBottomInset), view),
            extent_px(emu_attribute(tag, "rIns", kDefaultSideInset), view),
            extent_px(emu_attribute(tag, "bIns", kDefaultTopBottomInset), view)};
}

// Whether a style reference names a theme entry: an idx other than "0".
bool references_theme(std::optional<std::string_view> reference) {
    if (!reference) return false;
    const auto idx = scan_to_tag_end(*reference, "idx");
    return idx && *idx != "0";
}

// Only direct children are looked at, so an a:noFill inside a:ln does not unfill the shape. The
// first a:noFill or a:solidFill decides, and a solid fill whose colour does not read gives no fill
// instead of falling through to the style.
std::optional<platform::Rgba> fill_of(std::optional<std::string_view> sp_pr, std::optional<std::string_view> style) {
    if (sp_pr) {
        for (const docx::ChildElement& child : docx::child_elements(*sp_pr)) {
            if (child.name == "a:noFill") return std::nullopt;
            if (child.name == "a:solidFill") return drawing_colour(sp_pr->substr(child.start, child.end - child.start));
        }
    }
    const auto fill_ref = style ? find_element_text(*style, "a:fillRef") : std::nullopt;
    if (!references_theme(fill_ref)) return std::nullopt;
    return drawing_colour(*fill_ref).value_or(kWhite);
}

std::optional<ShapeOutline> outline_of(std::optional<std::string_view> sp_pr, std::optional<std::string_view> style) {
    // An a:ln on the shape settles the outline by itself, and the style is consulted only when
    // there is none.
    if (const auto line = sp_pr ? find_element_text(*sp_pr, "a:ln") : std::nullopt) {
        if (line->contains("<a:noFill")) return std::nullopt;
        const float emu = static_cast<float>(emu_attribute(start_tag(*line), "w", kDefaultOutlineEmu));
        // For example, w="12700" gives 1 point; a negative width becomes 0.
        const float width = std::clamp(emu / docx::kEmuPerPoint, 0.0F, docx::max_distance_points);
        return ShapeOutline{width, drawing_colour(*line).value_or(kBlack)};
    }
    const auto line_ref = style ? find_element_text(*style, "a:lnRef") : std::nullopt;
    if (!references_theme(line_ref)) return std::nullopt;
    return ShapeOutline{kStyleOutlinePoints, drawing_colour(*line_ref).value_or(kBlack)};
}

// Drops the lines that start at or below the bottom inset and moves the rest down as
// the vertical anchor asks.
void anchor_lines(std::vector<PlacedGalley>& galleys, std::optional<std::string_view> body_pr, const Insets& insets,
                  float height) {
    // Dropping comes before measuring, so text that will not be shown does not use up the free
    // room.
    std::erase_if(galleys, [&](const PlacedGalley& line) { return line.y >= height - insets.bottom; });
    if (galleys.empty()) return;
    float bottom = insets.top;
    for (const PlacedGalley& line : galleys) bottom = std::max(bottom, line.y + line.galley->size().height);
    // In a box 100 px high with insets of 4.8, text 20 px tall leaves 70.4: "b" shifts by all of
    // it and "ctr" by 35.2. The floor of 0 keeps overfull text from being pushed above the top
    // inset.
    const float free = std::max(height - insets.top - insets.bottom - (bottom - insets.top), 0.0F);
    const auto anchor = body_pr ? scan_to_tag_end(*body_pr, "anchor") : std::nullopt;
    // Stays 0 for "t", for no anchor and for values other than the two below.
    float shift = 0;
    if (anchor == "b") shift = free;
    if (anchor == "ctr") shift = free / 2;
    for (PlacedGalley& line : galleys) line.y += shift;
}

}  // namespace

std::optional<TextBoxLayout> layout_text_box(LayoutSession& session, const docx::Styles& styles,
                                             std::string_view drawing_xml, float width, float height) {
    const auto content = find_element_text(drawing_xml, "w:txbxContent");
    if (!content) return std::nullopt;
    const auto body_pr = find_element_text(drawing_xml, "wps:bodyPr");
    const Insets insets = insets_of(body_pr, session.view);
    const auto body = docx::Body::parse(docx::fragment_document(docx::element_inner_text(*content, "w:txbxContent")));
    if (!body) return std::nullopt;

    // Cleaned before use, since a NaN height would pass the drop test for every line and then
    // spread into their positions through the anchor shift.
    width = finite_or_zero(width);
    height = finite_or_zero(height);
    const float scale = px_per_point(session.view);
    // The floor lets insets wider than the box still leave a usable line width; such lines may run
    // past the box's side.
    const float content_width = std::max(width - insets.left - insets.right, kMinTextBoxWidth);
    TextBoxLayout out;
    // Height used so far by earlier paragraphs, in px, not counting the top inset.
    float running = 0;
    for (const docx::BlockPtr& block : body->blocks) {
        const docx::Paragraph* paragraph = block ? block->paragraph() : nullptr;
        // Blocks other than paragraphs, such as tables, take no room.
        if (!paragraph) continue;
        std::optional<std::string_view> style;
        if (paragraph->style) style = *paragraph->style;
        const docx::ParagraphProps props = docx::resolve_paragraph_props(styles, style, paragraph->ppr);
        const ParagraphRuns runs = collect_paragraph_runs(session, styles, *paragraph, props);
        running += props.space_before * scale;
        // Negative indents count as 0, so text does not reach out into the insets.
        const float left = std::max(props.indent_left, 0.0F) * scale;
        const float right = std::max(props.indent_right, 0.0F) * scale;
        const float line_width = std::max(content_width - left - right, kMinTextBoxWidth);
        const ParagraphLines lines = layout_runs(session, runs.runs, runs.mark, props, line_width, {});
        for (const LineLayout& line : lines.lines) {
            // Lines come positioned within their own paragraph, so the indent, insets and running
            // height are added here.
            out.galleys.push_back({line.x + left + insets.left, line.y + insets.top + running, line.galley()});
        }
        // Space after is added in full to the next paragraph's space before; the two are not
        // merged.
        running += props.space_after * scale + lines.height;
    }
    anchor_lines(out.galleys, body_pr, insets, height);

    const auto sp_pr = find_element_text(drawing_xml, "wps:spPr");
    const auto shape_style = find_element_text(drawing_xml, "wps:style");
    out.fill = fill_of(sp_pr, shape_style);
    out.outline = outline_of(sp_pr, shape_style);
    return out;
}

}  // namespace voru
