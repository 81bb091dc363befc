/*
 * Walks the lines of a paragraph and paints a small laid-out mark at each space and tab and after
 * certain line ends. A line gets its own MarkSet because the mark size follows the line's height.
 * Positions come from the line's galley, so a line without one gets no marks, not even an end
 * mark.
 */
#include "voru/view/painters/formatting_marks.hpp"

#include "platform/galley_painter.hpp"
#include "platform/text_system.hpp"

#include <algorithm>
#include <memory>
#include <string_view>

namespace voru {

namespace {

constexpr platform::Rgba kMarkColour{96, 139, 200, 255};

// The marks of one line height, laid out once for the line.
class MarkSet {
public:
    MarkSet(platform::TextSystem& text, float size) : text_(text), size_(size) {}

    // The keys are views that do not own their text, so a mark must outlive the set, as string
    // literals do.
    const platform::Galley& get(std::string_view mark) {
        for (const auto& [name, galley] : laid_out_)
            if (name == mark) return *galley;
        platform::TextFormat format;
        format.family = platform::kProportional;
        format.size = size_;
        format.colour = kMarkColour;
        platform::LayoutJob job;
        job.append(mark, 0, format);
        laid_out_.emplace_back(mark, text_.layout(std::move(job)));
        return *laid_out_.back().second;
    }

private:
    platform::TextSystem& text_;
    float size_;
    std::vector<std::pair<std::string_view, std::shared_ptr<const platform::Galley>>> laid_out_;
};

}  // namespace

void paint_formatting_marks(platform::TextSystem& text, ImDrawList& draw_list, float x, float y,
                            std::span<const LineLayout> lines, std::span<const char32_t> chars) {
    for (std::size_t index = 0; index < lines.size(); ++index) {
        const LineLayout& line = lines[index];
        const std::shared_ptr<const platform::Galley> galley = line.galley();
        if (!galley) continue;
        // A 20 px line gives marks of size 12; a 40 px line would give 24, cut to 18.
        MarkSet marks(text, std::clamp(0.6F * line.height, 8.0F, 18.0F));
        const float middle = y + line.y + line.height * 0.5F;
        const auto draw = [&](std::string_view mark, float left) {
            const platform::Galley& shaped = marks.get(mark);
            platform::paint_galley(text, draw_list, shaped, {left, middle - shaped.size().height * 0.5F}, kMarkColour);
        };
        const std::size_t end = std::min<std::size_t>(line.end, chars.size());
        for (std::size_t i = line.start; i < end; ++i) {
            const std::string_view mark = chars[i] == U' ' ? "·" : chars[i] == U'\t' ? "→" : "";
            // The galley counts characters from its line's start, hence the subtraction.
            if (!mark.empty()) draw(mark, x + line.x + galley->x_of_char(i - line.start));
        }
        // The flag alone is not enough: the character at the line's end must be a newline. On the
        // last line the break mark wins over the paragraph mark.
        const bool line_break = line.hard_break && line.end < chars.size() && chars[line.end] == U'\n';
        const std::string_view end_mark = line_break ? "↵" : index + 1 == lines.size() ? "¶" : "";
        if (!end_mark.empty()) draw(end_mark, x + line.x + galley->x_of_char(line.end - line.start) + 1);
    }
}

}  // namespace voru
