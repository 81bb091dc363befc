#pragma once
// A list marker shaped for painting: in its level's run format over the paragraph's
// style (a bullet in the paragraph's own font), with the width of a space in that format
// for a marker followed by a space.

#include "docx/styles/paragraph_props.hpp"
#include "docx/styles/styles.hpp"
#include "platform/galley.hpp"
#include "voru/layout/session/layout_session.hpp"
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

}  // namespace voru
