#pragma once
// The horizontal ruler over the page view: the caret page's text column in centimetres
// with the first selected paragraph's indents and tab stops, which clicks, drags and
// nudges on it change, each change one undo step.

#include "voru/editor/core/editor.hpp"
#include "voru/layout/body/body_layout.hpp"
#include "voru/layout/pages/pagination.hpp"
#include "voru/layout/session/view_flags.hpp"
#include "voru/view/ruler/ruler_geometry.hpp"

#include <cstddef>
#include <cstdint>
#include <imgui.h>
#include <optional>
#include <span>
#include <string>

namespace voru {

// What one ruler keeps between frames.
struct RulerMemory {
    docx::TabAlignment new_tab_kind = docx::TabAlignment::Left;
    // The item being dragged: an indent marker, or a tab stop by its index.
    struct Drag {
        std::optional<IndentMarker> marker;
        std::size_t tab = 0;
    };
    std::optional<Drag> drag;
    struct Hint {
        std::string text;
        float x = 0;
        double made = 0;  // seconds on the GUI clock
    };
    std::optional<Hint> hint;
};

// How long a hint stays after it was last made, seconds.
inline constexpr double kRulerHintSeconds = 1.2;

struct RulerScene {
    std::span<const PageFrame> frames;
    std::span<const BlockLayout> blocks;
    const ViewFlags& view;
    RulerRect visible;  // the visible part of the page view, screen px
};

// The band the ruler takes this frame, for the view to keep its own pointer off it;
// none when no ruler is drawn.
std::optional<RulerRect> ruler_band(const Editor& editor, const RulerScene& scene);

// Draws the ruler and carries out what the pointer does on it. Nothing without a
// selection, a first selected paragraph or a page to stand over. Returns the seconds
// after which a hint on it goes away, when one is shown.
std::optional<double> paint_ruler(ImDrawList& painter, Editor& editor, RulerMemory& memory, const RulerScene& scene);

}  // namespace voru
