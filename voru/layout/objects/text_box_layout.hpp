#pragma once
// The text of a text box (a shape whose markup holds w:txbxContent) laid out inside the
// size the shape takes on the page, with the shape's fill and outline, so that painting
// draws the box without reading its markup again.

#include "docx/styles/styles.hpp"
#include "platform/text_format.hpp"
#include "voru/layout/session/layout_session.hpp"
#include "voru/layout/session/placed_galley.hpp"

#include <optional>
#include <string_view>
#include <vector>

namespace voru {

struct ShapeOutline {
    float width = 0;  // points: painting scales it
    platform::Rgba colour;
};

struct TextBoxLayout {
    std::vector<PlacedGalley> galleys;  // from the box's top-left, insets and anchoring applied
    std::optional<platform::Rgba> fill;  // none: not filled
    std::optional<ShapeOutline> outline;  // none: not outlined
};

// Insets a shape's wps:bodyPr gives when it names none, EMU.
inline constexpr std::int64_t kDefaultSideInset = 91440;
inline constexpr std::int64_t kDefaultTopBottomInset = 45720;

// Lays out the text box of `drawing_xml` in a box of `width` by `height` px. Lines that
// start at or below the bottom inset are dropped. None when the markup has no
// w:txbxContent or its content does not read.
std::optional<TextBoxLayout> layout_text_box(LayoutSession& session, const docx::Styles& styles,
                                             std::string_view drawing_xml, float width, float height);

}  // namespace voru
