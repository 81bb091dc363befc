/*
 * Turns a list marker's text into a galley and fits the paragraph's first line around it. Placing
 * takes two calls: the first sets x and moves the first line's start in the props, the second sets
 * y once the lines are built and have heights.
 */
#include "voru/layout/text/list_marker_shape.hpp"

#include "docx/styles/style_resolution.hpp"
#include "platform/text_system.hpp"
#include "voru/layout/text/text_formats.hpp"

namespace voru {

ShapedMarker shape_list_marker(LayoutSession& session, const docx::Styles& styles, const ListMarker& marker,
                               std::optional<std::string_view> style, const docx::ParagraphProps& props) {
    docx::RunProps run = docx::resolve_run_props(styles, style, marker.level_rpr);
    if (marker.is_bullet) run.font.reset();
    const platform::TextFormat format = run_text_format(session, run, props);
    platform::LayoutJob job;
    job.append(marker.text, 0, format);
    return {session.text.layout(std::move(job)), session.text.measure_char(format.family, format.size, U' ')};
}

PlacedGalley place_list_marker(LayoutSession& session, const docx::Styles& styles, const ListMarker& marker,
                               std::string_view ppr, std::optional<std::string_view> style,
                               docx::ParagraphProps& props) {
    if (numbering_indent_applies(styles, ppr, style)) {
        props.indent_left = marker.left;
        props.first_line = -marker.hanging;
    }
    ShapedMarker shaped = shape_list_marker(session, styles, marker, style, props);
    // Indents taken from the level above stay in props even when nothing was shaped.
    if (!shaped.galley) return {};
    const float scale = px_per_point(session.view);
    const float x = props.first_line * scale;
    const float end = x + shaped.galley->size().width;
    // x is read before this overwrites first_line. At scale 1 with hanging 18 and a tab, a marker
    // 10 wide runs from -18 to -8, so the text starts at 0.
    props.first_line = list_marker_text_start(marker.suffix, end, shaped.space, scale) / scale;
    return {x, 0, std::move(shaped.galley)};
}

void marker_on_first_line(PlacedGalley& marker, const ParagraphLines& lines) {
    if (!marker.galley || lines.lines.empty()) return;
    const LineLayout& first_line = lines.lines.front();
    // Lines up the two bottoms: a line at y 0 of height 20 puts a marker of height 14 at y 6.
    marker.y = first_line.y + lines.galley_height(0) - marker.galley->size().height;
}

}  // namespace voru
