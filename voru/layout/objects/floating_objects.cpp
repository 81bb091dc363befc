/*
 * Places anchored drawings and drop cap letters in the continuous column and tracks the areas text
 * must avoid. place_anchored_objects turns each anchored drawing into a rectangle and, if text
 * wraps around it, an active exclusion in column coordinates; paragraph_exclusions then hands
 * those to line building relative to one paragraph. A drop cap needs begin_drop_cap for the letter
 * first and finish_drop_cap after the next paragraph's lines exist, with the pending state linking
 * the two. Paragraphs have to be taken from top to bottom, since exclusions already passed are
 * discarded.
 */
#include "voru/layout/objects/floating_objects.hpp"

#include "docx/body/raw_runs.hpp"
#include "docx/xml/numbers.hpp"
#include "docx/xml/units.hpp"
#include "voru/layout/text/paragraph_runs.hpp"

#include <algorithm>
#include <limits>
#include <string_view>

namespace voru {

namespace {

// The narrowest text width and body height anchors are aligned in, points.
constexpr float kMinAlignSpan = 36.0F;
// How far left of the text a drop letter's exclusion reaches, px: past any margin.
constexpr float kDropCapReach = 100000.0F;
// The gap between a drop cap letter and the text, points.
constexpr float kDropCapGap = 2.0F;
// Keeps the exclusion of a drop letter clear of the first line it does not span.
constexpr float kDropCapSlack = 0.5F;
constexpr float kBaselineFactor = 0.8F;
// Full-width exclusions reach this far either way; line building ignores edges that are
// not finite.
constexpr float kFarLeft = std::numeric_limits<float>::lowest();
constexpr float kFarRight = std::numeric_limits<float>::max();

// A position offset in EMU as px: either sign, no farther than a document distance.
float offset_px(std::int64_t emu, const ViewFlags& view) {
    const float px = static_cast<float>(emu) * clamped_zoom(view) / docx::kEmuPerPixel;
    const float limit = docx::max_distance_points * px_per_point(view);
    return std::clamp(px, -limit, limit);
}

float horizontal_position(const docx::DrawingProps& drawing, float width, const docx::PageSetup& setup,
                          const ViewFlags& view) {
    if (!drawing.position_h) return 0;
    const docx::DrawingPosition& position = *drawing.position_h;
    const float scale = px_per_point(view);
    if (position.align) {
        // Alignment ignores relative_from and works on the text width. With a 612 pt page, 72 pt
        // margins and zoom 1 the span is 624 px, so a 100 px wide drawing aligned right starts at
        // 524.
        const float span = std::max(setup.width - setup.margin_left - setup.margin_right, kMinAlignSpan) * scale;
        if (*position.align == "right" || *position.align == "outside") return span - width;
        if (*position.align == "center") return (span - width) / 2;
        return 0;
    }
    const float x = offset_px(position.offset, view);
    // x counts from the text column, so an offset from the page edge loses the left margin: 200 px
    // with a 96 px margin gives 104.
    return position.relative_from == "page" ? x - setup.margin_left * scale : x;
}

struct VerticalPosition {
    float top = 0;
    bool page_relative = false;
};

VerticalPosition vertical_position(const docx::DrawingProps& drawing, float height, float content_top, float page_top,
                                   const docx::PageSetup& setup, const ViewFlags& view) {
    if (!drawing.position_v) return {content_top, false};
    const docx::DrawingPosition& position = *drawing.position_v;
    const std::string_view from = position.relative_from;
    const bool page = from == "page";
    // Anything not tied to the page or its margins, such as paragraph or line, moves with the
    // paragraph, and only the offset is applied there.
    if (!page && from != "margin" && from != "topMargin" && from != "bottomMargin") {
        return {content_top + offset_px(position.offset, view), false};
    }
    const float scale = px_per_point(view);
    if (position.align) {
        const float body = std::max(setup.height - setup.margin_top - setup.margin_bottom, kMinAlignSpan) * scale;
        if (*position.align == "center") return {page_top + (body - height) / 2, true};
        if (*position.align == "bottom" || *position.align == "outside") return {page_top + body - height, true};
        return {page_top, true};
    }
    // page_top is where the page's text starts, not the paper edge, so an offset from the page
    // goes up by the top margin first.
    const float top = page ? page_top - setup.margin_top * scale : page_top;
    return {top + offset_px(position.offset, view), true};
}

std::optional<FloatRect> exclusion_of(docx::TextWrap wrap, const FloatRect& rect) {
    switch (wrap) {
        case docx::TextWrap::Square:
        case docx::TextWrap::Tight:
        case docx::TextWrap::Through:
            return FloatRect{rect.x0 - kWrapSideGap, rect.y0, rect.x1 + kWrapSideGap, rect.y1};
        case docx::TextWrap::TopAndBottom:
            // The whole width is blocked so that no line fits beside the object, and the gap goes
            // below it only.
            return FloatRect{kFarLeft, rect.y0, kFarRight, rect.y1 + kTopAndBottomGap};
        case docx::TextWrap::InLine:
        case docx::TextWrap::BehindText:
        case docx::TextWrap::InFrontOfText:
            return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace

std::optional<DropCap> drop_cap_at(std::span<const docx::BlockPtr> blocks, std::size_t index) {
    // The last block has nothing to flow around it, and null blocks are refused before they are
    // dereferenced.
    if (index + 1 >= blocks.size() || !blocks[index] || !blocks[index + 1]) return std::nullopt;
    const docx::Paragraph* paragraph = blocks[index]->paragraph();
    if (!paragraph || !blocks[index + 1]->paragraph()) return std::nullopt;
    const auto found = docx::drop_cap_of(paragraph->ppr);
    if (!found) return std::nullopt;
    // At least 1, so that finish_drop_cap can subtract one without wrapping.
    return DropCap{found->first, std::max<std::uint32_t>(found->second, 1)};
}

float line_baseline(const LineLayout& line) {
    const std::shared_ptr<const platform::Galley> galley = line.galley();
    if (!galley) return 0;
    const auto& rows = galley->rows();
    // Without glyphs there is no baseline to read, so it is estimated: a 20 px high galley gives
    // 16.
    if (rows.empty() || rows.front().glyphs.empty()) return kBaselineFactor * galley->size().height;
    return rows.front().rect.y + rows.front().glyphs.front().y;
}

bool anchors_drawing(std::span<const docx::BlockPtr> blocks, std::size_t index) {
    return std::ranges::any_of(docx::raw_runs_with_offsets(blocks, index), [](const docx::RawRun& run) {
        const auto drawing = docx::parse_drawing(run.xml);
        return drawing && !drawing->is_inline;
    });
}

std::vector<FloatingObject> BodyFloats::place_anchored_objects(LayoutSession& session, const docx::Styles& styles,
                                                               std::span<const docx::BlockPtr> blocks,
                                                               std::size_t index, float content_top,
                                                               const docx::PageSetup& setup,
                                                               std::optional<float> page_top) {
    std::vector<FloatingObject> objects;
    for (const docx::RawRun& run : docx::raw_runs_with_offsets(blocks, index)) {
        const auto drawing = docx::parse_drawing(run.xml);
        if (!drawing || drawing->is_inline) continue;
        const float width = extent_px(drawing->cx, session.view);
        const float height = extent_px(drawing->cy, session.view);
        const float x = horizontal_position(*drawing, width, setup, session.view);
        // While the page top is unknown the paragraph's own top stands in, which gives a
        // provisional place until a later pass supplies the real one.
        const VerticalPosition y =
            vertical_position(*drawing, height, content_top, page_top.value_or(content_top), setup, session.view);
        page_relative_ = page_relative_ || y.page_relative;

        FloatingObject& object = objects.emplace_back();
        object.char_index = run.offset;
        object.rect = {x, y.top, x + width, y.top + height};
        object.wrap = drawing->wrap;
        if (const auto exclusion = exclusion_of(drawing->wrap, object.rect)) active_.push_back(*exclusion);
        if (!drawing->has_picture) {
            if (auto text_box = layout_text_box(session, styles, run.xml, width, height)) {
                object.text_box = std::make_shared<const TextBoxLayout>(*std::move(text_box));
            }
        }
    }
    return objects;
}

std::vector<FloatRect> BodyFloats::paragraph_exclusions(float content_top, float left) {
    // An exclusion ending exactly at the paragraph's top goes too. Dropped ones do not come back,
    // so a later call with a smaller content_top would miss them.
    std::erase_if(active_, [&](const FloatRect& rect) { return rect.y1 <= content_top; });
    std::vector<FloatRect> shifted;
    shifted.reserve(active_.size());
    for (const FloatRect& rect : active_) {
        shifted.push_back({rect.x0 - left, rect.y0 - content_top, rect.x1 - left, rect.y1 - content_top});
    }
    return shifted;
}

ParagraphLines BodyFloats::begin_drop_cap(LayoutSession& session, const ParagraphContext& context,
                                          const DropCap& drop_cap, std::size_t index) {
    ParagraphLines letter = layout_paragraph_lines(session, context, {});
    const LineLayout& first = letter.lines.front();
    // The width is remembered because finish_drop_cap needs it to size the exclusion or to hang
    // the letter in the margin.
    pending_ = PendingDropCap{drop_cap, index, first.galley() ? first.galley()->size().width : 0.0F};
    return letter;
}

std::optional<DropCapPlacement> BodyFloats::finish_drop_cap(ParagraphLines& lines, const ParagraphLines& letter,
                                                            float content_top, float left, float scale,
                                                            const Relayout& relayout) {
    if (!pending_) return std::nullopt;
    const PendingDropCap pending = *pending_;
    // Cleared before any return below, so one letter is placed at most once.
    pending_.reset();
    const float gap = kDropCapGap * scale;
    const bool drop = pending.drop_cap.kind == docx::DropCapKind::Drop;
    if (drop) {
        const float line_height = lines.lines.empty() ? 0.0F : lines.lines.front().height;
        const float spanned = static_cast<float>(pending.drop_cap.lines) * line_height;
        // Three lines of 20 px at content_top 100 give an exclusion from 100 to 159.5, so the
        // fourth line at 160 runs the full width again.
        active_.push_back({left - kDropCapReach, content_top, left + pending.letter_width + gap,
                           content_top + spanned - kDropCapSlack});
        lines = relayout(paragraph_exclusions(content_top, left));
    }
    // A margin letter hangs to the left of the text, so it needs no exclusion and the lines stay
    // as they were.
    DropCapPlacement placement{pending.block_index, drop ? left : left - pending.letter_width - gap, content_top};
    const LineList& shown = lines.lines;
    if (shown.empty() || letter.lines.empty()) return placement;
    // A paragraph shorter than the cap aligns the letter with its last line: 3 lines asked, 2
    // present, k is 1.
    const std::size_t k = std::min<std::size_t>(pending.drop_cap.lines - 1, shown.size() - 1);
    const LineLayout& target_line = shown[k];
    const float target = content_top + target_line.y + line_baseline(target_line);
    // Solved for the block's origin: a target baseline of 160 and a letter baseline 60 below its
    // block's top put the block at 100.
    placement.y = target - letter.lines.front().y - line_baseline(letter.lines.front());
    return placement;
}

}  // namespace voru
