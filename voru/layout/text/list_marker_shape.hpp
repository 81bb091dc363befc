#pragma once
// A list marker shaped for painting: in its level's run format over the paragraph's
// style (a bullet in the paragraph's own font), with the width of a space in that format
// for a marker followed by a space.

#include "docx/styles/paragraph_props.hpp"
#include "docx/styles/styles.hpp"
#include "platform/galley.hpp"
#include "voru/layout/session/layout_session.hpp"
#include "voru/layout/session/placed_galley.hpp"
#include "voru/layout/text/line_building.hpp"
#include "voru/layout/text/list_markers.hpp"

#include <memory>
#include <optional>
#include <string_view>

namespace voru {

struct ShapedMarker {
    std::shared_ptr<const platform::Galley> galley;
    float space = 0;  // px
};

ShapedMarker shape_list_marker(LayoutSession& session, const docx::Styles& styles, const ListMarker& marker,
                               std::optional<std::string_view> style, const docx::ParagraphProps& props);

// The marker of a list paragraph in a cell or a content control, shaped and placed at
// its first line's start from the lines' origin, with the paragraph's indents in `props`
// as the list level gives them and its first line starting after the marker. No galley
// when the marker shapes to nothing. Its y is set by marker_on_first_line once the
// paragraph's lines are built.
PlacedGalley place_list_marker(LayoutSession& session, const docx::Styles& styles, const ListMarker& marker,
                               std::string_view ppr, std::optional<std::string_view> style,
                               docx::ParagraphProps& props);
void marker_on_first_line(PlacedGalley& marker, const ParagraphLines& lines);

}  // namespace voru
