/*
 * Builds the shapes for page borders, text watermarks and line numbers, scaling point measures to
 * view pixels with px_per_point. Borders and watermark depend on one frame and one section, so a
 * page can be painted alone. Line numbers need all frames in order, because a single counter is
 * carried from each numbered frame to the next. They draw on one sorted list of countable lines,
 * from which each frame takes the stretch between its start and end.
 */
#include "voru/layout/paint/decorations/page_decoration_painters.hpp"

#include "docx/xml/units.hpp"
#include "platform/text_system.hpp"
#include "voru/layout/paint/decorations/border_lines.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace voru {

namespace {

constexpr platform::Rgba kOpaqueBlack{0, 0, 0, 255};
constexpr platform::Rgba kWatermarkGrey{192, 192, 192, 255};
// The smallest body box side the watermark is fitted to, points.
constexpr float kMinBodyPoints = 36.0F;
// The watermark is measured at this size and then scaled to fit, within the limits, px.
constexpr float kMeasureSize = 100.0F;
constexpr float kMinWatermarkSize = 8.0F;
constexpr float kMaxWatermarkSize = 400.0F;
constexpr std::uint8_t kSemiTransparentAlpha = 128;
constexpr float kLineNumberPoints = 10.0F;
constexpr float kDefaultNumberDistancePoints = 18.0F;
// Where a line number sits in the room its line leaves above the number's own height.
constexpr float kNumberDrop = 0.6F;

std::shared_ptr<const platform::Galley> lay_out(const LayoutSession& session, std::string_view text, float size,
                                                platform::Rgba colour) {
    platform::TextFormat format;
    format.family = session.families.regular;
    format.size = size;
    format.colour = colour;
    platform::LayoutJob job;
    job.append(text, 0, format);
    return session.text.layout(std::move(job));
}

// Scales a channel by its alpha and rounds to nearest: 192 at alpha 128 gives 96.
std::uint8_t premultiplied(std::uint8_t channel, std::uint8_t alpha) {
    return static_cast<std::uint8_t>(std::lround(static_cast<float>(channel) * static_cast<float>(alpha) / 255.0F));
}

// Finds the border rectangle first, then pushes its four sides, and last the two shadow lines if
// the border has a shadow.
void push_page_border(PageShapes& shapes, const ViewFlags& view, const docx::PageBorders& borders,
                      const PageFrame& frame) {
    const float s = px_per_point(view);
    const PageRect& page = frame.page_rect;
    const docx::PageSetup& setup = frame.setup;
    const float space = static_cast<float>(borders.border.space) * s;
    float left = 0, top = 0, right = 0, bottom = 0;
    // Space is measured inwards from the page edge here, but outwards from the margins in the
    // other branch. With a left margin of 72 points and a space of 24, the left side lies 24
    // points from the page edge in the first case and 48 in the second.
    if (borders.offset_from_page) {
        left = page.left + space;
        top = page.top + space;
        right = page.right - space;
        bottom = page.bottom - space;
    } else {
        left = page.left + setup.margin_left * s - space;
        top = page.top + setup.margin_top * s - space;
        right = page.right - setup.margin_right * s + space;
        bottom = page.bottom - setup.margin_bottom * s + space;
    }
    // A missing colour and one that does not parse, such as "auto", both end as black.
    const auto colour = borders.border.colour ? decor_hex_to_colour(*borders.border.colour) : std::nullopt;
    const BorderLook look{borders.border.size, borders.border.style, colour.value_or(kOpaqueBlack)};
    // The sides run clockwise from the top left. Each normal points into the page on a y-down
    // axis, so the second line of a double style falls inside the rectangle.
    push_border_line(shapes, view, left, top, right, top, look, 0, 1);
    push_border_line(shapes, view, right, top, right, bottom, look, -1, 0);
    push_border_line(shapes, view, right, bottom, left, bottom, look, 0, -1);
    push_border_line(shapes, view, left, bottom, left, top, look, 1, 0);
    if (!borders.shadow) return;
    // The shadow is shifted by twice the border width, with the width taken as at least one point:
    // sizes 4 and 8 both shift it by 2 points, size 16 by 4.
    const float d = 2 * std::max(static_cast<float>(borders.border.size) / 8.0F, 1.0F) * s;
    const BorderLook shadow{3 * borders.border.size, look.style, look.colour};
    // Only the right and bottom sides get a shadow. The zero normal keeps a double style from
    // spreading, since both of its lines land in the same place.
    push_border_line(shapes, view, right + d, top + d, right + d, bottom + d, shadow, 0, 0);
    push_border_line(shapes, view, right + d, bottom + d, left + d, bottom + d, shadow, 0, 0);
}

// Lays the text out twice: once in a fixed size to learn its width, then in the size that makes it
// as long as the body box allows. The first layout's colour does not matter, as only its width is
// used.
void push_watermark(PageShapes& shapes, const LayoutSession& session, const docx::WatermarkSpec& watermark,
                    const PageFrame& frame) {
    const float s = px_per_point(session.view);
    const docx::PageSetup& setup = frame.setup;
    // The lower bound keeps the box positive even when the margins take up the whole page, so the
    // angle and the target length stay meaningful.
    const float body_width = std::max(setup.width - setup.margin_left - setup.margin_right, kMinBodyPoints) * s;
    const float body_height = std::max(setup.height - setup.margin_top - setup.margin_bottom, kMinBodyPoints) * s;
    float angle = 0;
    // Horizontal text spans 90% of the body width at angle 0; otherwise it follows the box's
    // diagonal over 75% of its length.
    float length = 0.9F * body_width;
    if (!watermark.horizontal) {
        // Negative: the text rises from the bottom left to the top right on a y-down page.
        angle = -std::atan2(body_height, body_width);
        length = 0.75F * std::hypot(body_width, body_height);
    }
    const auto measured = lay_out(session, watermark.text, kMeasureSize, kOpaqueBlack);
    // Text that measures no width, such as an empty string, would otherwise make the next line
    // divide by zero.
    const float width = std::max(measured->size().width, 1.0F);
    // Takes width to grow in proportion to size: a target of 450 px and a measured width of 300 px
    // give size 150. The limits win over the fit, so very long text can overrun the target length
    // and very short text can fall short of it.
    const float size = std::clamp(length / width * kMeasureSize, kMinWatermarkSize, kMaxWatermarkSize);
    platform::Rgba colour = decor_hex_to_colour(watermark.colour).value_or(kWatermarkGrey);
    if (watermark.semi_transparent)
        colour = {premultiplied(colour.r, kSemiTransparentAlpha), premultiplied(colour.g, kSemiTransparentAlpha),
                  premultiplied(colour.b, kSemiTransparentAlpha), kSemiTransparentAlpha};
    const float centre_x = frame.page_rect.left + setup.margin_left * s + body_width / 2;
    const float centre_y = frame.page_rect.top + setup.margin_top * s + body_height / 2;
    // The galley is laid out in pixels, while the last field takes the size in points, hence the
    // division by the scale.
    shapes.push_back({ShapeRotatedText{watermark.text, lay_out(session, watermark.text, size, colour), centre_x,
                                       centre_y, angle, colour, size / s}});
}

// A counted line of the body: its top in the endless column and its section.
struct NumberedLine {
    float y = 0;
    float height = 0;
    std::size_t section = 0;
};

// A block that is neither a paragraph nor an element block leaves the text empty and so counts as
// not suppressed, as does an index past the body.
bool suppresses_line_numbers(const docx::Document& document, std::size_t block) {
    if (block >= document.body.blocks.size()) return false;
    const docx::Block& body_block = *document.body.blocks[block];
    // Only the paragraph's own properties count, whatever w:val says.
    std::string_view ppr;
    if (const docx::Paragraph* paragraph = body_block.paragraph())
        ppr = paragraph->ppr;
    else if (const docx::ElementBlock* element = body_block.element())
        ppr = element->ppr;
    return ppr.find("<w:suppressLineNumbers") != std::string_view::npos;
}

// Every line that may be numbered, ordered by its top, so that each frame finds its
// lines by a search instead of walking every block.
std::vector<NumberedLine> numbered_lines(const docx::Document& document, std::span<const BlockLayout> blocks) {
    std::vector<NumberedLine> lines;
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const BlockLayout& block = blocks[i];
        // The same index is used for the layout blocks and the body blocks, so both lists must run
        // in the same order.
        if (block.table() || block.label() || suppresses_line_numbers(document, i)) continue;
        for (const LineLayout& line : block.lines.lines) {
            const float y = block.origin_y + line.y;
            // A NaN top has no place in an ordering and would break the sort below and the
            // searches that rely on it.
            if (std::isfinite(y)) lines.push_back({y, line.height, block.section});
        }
    }
    std::ranges::stable_sort(lines, {}, &NumberedLine::y);
    return lines;
}

}  // namespace

std::size_t frame_section(std::span<const BlockLayout> blocks, const PageFrame& frame) {
    return frame.start_block < blocks.size() ? blocks[frame.start_block].section : 0;
}

PageShapes paint_page_border_and_watermark(const LayoutSession& session, const PageDecorations& decorations,
                                           const PageFrame& frame, std::size_t section) {
    PageShapes shapes;
    if (section < decorations.page_borders.size() && decorations.page_borders[section])
        push_page_border(shapes, session.view, *decorations.page_borders[section], frame);
    if (section < decorations.watermarks.size() && decorations.watermarks[section])
        push_watermark(shapes, session, *decorations.watermarks[section], frame);
    return shapes;
}

std::vector<PageShapes> paint_line_numbers(const LayoutSession& session, const docx::Document& document,
                                           const PageDecorations& decorations, std::span<const BlockLayout> blocks,
                                           std::span<const PageFrame> frames) {
    // Sized before any early exit, so the result matches the frames one to one even when nothing
    // is numbered.
    std::vector<PageShapes> numbers(frames.size());
    if (std::ranges::none_of(decorations.line_numbering, [](const auto& n) { return n.has_value(); })) return numbers;
    const float s = px_per_point(session.view);
    const std::vector<NumberedLine> lines = numbered_lines(document, blocks);
    std::uint64_t counter = 0;
    // Holds the section of the last numbered frame; frames of sections without numbering are
    // skipped before it is set and leave the counter alone too.
    std::optional<std::size_t> previous_section;
    for (std::size_t f = 0; f < frames.size(); ++f) {
        const PageFrame& frame = frames[f];
        const std::size_t section = frame_section(blocks, frame);
        if (section >= decorations.line_numbering.size() || !decorations.line_numbering[section]) continue;
        const LineNumbering& numbering = *decorations.line_numbering[section];
        // The first numbered frame always restarts. With EachPage only a frame at column offset 0
        // does, so the second column of a page continues the count of the first.
        const bool restart = !previous_section ||
                             (numbering.restart == LineNumberRestart::EachPage && frame.column_offset == 0) ||
                             (numbering.restart == LineNumberRestart::EachSection && *previous_section != section);
        // The counter is raised before it is used, so it is set one below the start: a start of 5
        // stores 4 and the first line becomes 5. A start of 0 numbers like a start of 1.
        if (restart) counter = numbering.start == 0 ? 0 : numbering.start - 1;
        previous_section = section;

        // The distance is in twips: 360 twips are 18 points. A stated distance of 0 is kept; only
        // a missing one takes the default.
        const float distance = numbering.distance ? static_cast<float>(*numbering.distance) / docx::kTwipsPerPoint * s
                                                  : kDefaultNumberDistancePoints * s;
        const float right = frame.page_rect.left + frame.setup.margin_left * s + frame.column_offset - distance;
        const float body_top = frame_content_top(frame, s);
        // Keeps the remainder below from dividing by zero when a record holds 0.
        const std::uint64_t count_by = std::max<std::uint32_t>(numbering.count_by, 1);
        // Lines whose top is within kEdgeSlack of a frame edge belong to the frame below it.
        const auto first = std::ranges::lower_bound(lines, frame.start_y - kEdgeSlack, {}, &NumberedLine::y);
        // The same slack is taken off both ends, so where one frame ends at the y at which the
        // next starts, a line near that edge is counted in exactly one of them.
        for (auto line = first; line != lines.end() && line->y < frame.end_y - kEdgeSlack; ++line) {
            if (line->section != section) continue;
            // Every line of the section counts, shown or not: with count_by 5 only 5, 10, 15 and
            // so on get a shape, while the lines between still move the counter.
            ++counter;
            if (counter % count_by != 0) continue;
            const std::string text = std::to_string(counter);
            auto galley = lay_out(session, text, kLineNumberPoints * s, kOpaqueBlack);
            const float drop = kNumberDrop * std::max(line->height - galley->size().height, 0.0F);
            // Moves the line from the endless column onto the page: its distance from the frame's
            // start is added to the top of the page's content.
            const float top = body_top + (line->y - frame.start_y) + drop;
            numbers[f].push_back({ShapeText{text, std::move(galley), right, top, kLineNumberPoints}});
        }
    }
    return numbers;
}

}  // namespace voru
