#pragma once
// Floating objects and drop caps in body layout. A paragraph's anchored drawings are
// placed in the continuous column, and those that wrap text become exclusions that the
// lines of this and later paragraphs keep clear of. A drop cap's letter is laid out as
// a block of no height that sits on the baseline of the following paragraph, whose
// lines flow around it.
//
// Lengths are px at the view's zoom: x from the left edge of the text column, y down
// the continuous column.

#include "docx/body/body.hpp"
#include "docx/drawings/drawing_props.hpp"
#include "docx/drawings/drop_caps.hpp"
#include "docx/sections/page_setup.hpp"
#include "docx/styles/styles.hpp"
#include "voru/layout/session/layout_session.hpp"
#include "voru/layout/text/line_building.hpp"
#include "voru/layout/text/paragraph_lines.hpp"
#include "voru/layout/objects/text_box_layout.hpp"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace voru {

// The room left and right of a wrapped object, and below one that text passes above
// and below, px whatever the zoom.
inline constexpr float kWrapSideGap = 12.0F;
inline constexpr float kTopAndBottomGap = 6.0F;

struct FloatingObject {
    std::size_t char_index = 0;  // where the drawing's run starts in the paragraph
    FloatRect rect;
    std::shared_ptr<const TextBoxLayout> text_box;  // for a shape with text
    docx::TextWrap wrap = docx::TextWrap::InLine;
};

// A paragraph's drop cap: its kind and how many lines of the next paragraph it spans
// (at least 1).
struct DropCap {
    docx::DropCapKind kind = docx::DropCapKind::Drop;
    std::uint32_t lines = 1;
};

// The drop cap of body block `index` when it is one: a paragraph whose w:framePr makes
// a drop cap and which a paragraph follows. Otherwise it is an ordinary paragraph.
std::optional<DropCap> drop_cap_at(std::span<const docx::BlockPtr> blocks, std::size_t index);

// Whether block `index` is a paragraph holding a drawing anchored rather than inline:
// BodyFloats::place_anchored_objects places nothing for any other.
bool anchors_drawing(std::span<const docx::BlockPtr> blocks, std::size_t index);

// Where a drop cap's letter block goes once the paragraph after it is laid out.
struct DropCapPlacement {
    std::size_t block_index = 0;  // the letter's block
    float x = 0;  // the block's origin
    float y = 0;
};

// The baseline of a line from its top: the top of its galley's first row and the
// baseline of that row's first glyph, or 0.8 of the galley's height without glyphs.
float line_baseline(const LineLayout& line);

// The state of floats through one body layout: the exclusions still active, whether an
// object was placed relative to its page, and a drop cap waiting for its paragraph.
class BodyFloats {
public:
    // Lays out the lines of a paragraph against the exclusions given, relative to its
    // origin.
    using Relayout = std::function<ParagraphLines(std::span<const FloatRect>)>;

    // Places the anchored drawings of paragraph `index`, whose content starts at
    // `content_top`, in a section of `setup`;
    // `page_top` is the top of its page once pagination is known. Objects that wrap
    // text add exclusions; every object is returned, whatever its wrap.
    std::vector<FloatingObject> place_anchored_objects(LayoutSession& session, const docx::Styles& styles,
                                                       std::span<const docx::BlockPtr> blocks, std::size_t index,
                                                       float content_top, const docx::PageSetup& setup,
                                                       std::optional<float> page_top);

    // Drops the exclusions that end at or above `content_top` and gives the rest
    // relative to a paragraph whose origin is (`left`, `content_top`), in the order
    // they were added.
    std::vector<FloatRect> paragraph_exclusions(float content_top, float left);

    // Lays out the drop cap letter of block `index` (with no exclusions) and keeps it
    // waiting for the next paragraph.
    ParagraphLines begin_drop_cap(LayoutSession& session, const ParagraphContext& context, const DropCap& drop_cap,
                                  std::size_t index);

    // After the lines of the paragraph following a drop cap, at (`left`, `content_top`):
    // a drop letter adds its exclusion and the paragraph's lines are built again around
    // it; the letter's block is placed on the baseline of the paragraph's last line the
    // cap spans. None when no drop cap is waiting.
    std::optional<DropCapPlacement> finish_drop_cap(ParagraphLines& lines, const ParagraphLines& letter,
                                                    float content_top, float left, float scale,
                                                    const Relayout& relayout);

    bool page_relative() const { return page_relative_; }
    std::span<const FloatRect> active() const { return active_; }

private:
    struct PendingDropCap {
        DropCap drop_cap;
        std::size_t block_index = 0;
        float letter_width = 0;
    };

    std::vector<FloatRect> active_;
    bool page_relative_ = false;
    std::optional<PendingDropCap> pending_;
};

}  // namespace voru
