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

}  // namespace voru
