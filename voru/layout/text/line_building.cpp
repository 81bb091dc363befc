// Measuring every character once, breaking the character list into lines, then shaping,
// aligning and justifying each line; and the lines' galleys, kept or made again.

#include "voru/layout/text/line_building.hpp"

#include "docx/xml/unicode_case.hpp"
#include "docx/xml/utf8.hpp"
#include "platform/cjk_face.hpp"
#include "platform/recently_read.hpp"
#include "platform/text_system.hpp"
#include "voru/layout/text/detail/line_chars.hpp"
#include "voru/layout/text/text_formats.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <new>
#include <string_view>
#include <utility>

namespace voru {

using detail::CharEntry;
using detail::ParagraphChars;

namespace {

// Unicode starts case mappings that are not plain ASCII at the micro sign; characters
// from U+20000 on have none.
constexpr char32_t kFirstNonAsciiCased = 0xB5;
constexpr char32_t kLastCased = 0x20000;
// Lines leave this much slack so that text measured to exactly the width still fits.
constexpr float kFitSlack = 0.01F;

float finite_or_zero(float value) { return std::isfinite(value) ? value : 0.0F; }

char32_t capital(char32_t c) {
    if (c >= U'a' && c <= U'z') return c - U'a' + U'A';
    if (c < kFirstNonAsciiCased || c >= kLastCased) return c;
    return docx::simple_upper_case(c);
}

// The widths of characters in one font and size, those of ASCII characters each
// measured once (a paragraph's text repeats a few dozen letters), and every character with
// the font choice it took, each ASCII one once.
class CharWidths {
public:
    explicit CharWidths(platform::TextSystem& text, std::vector<platform::CharChoice>& choices)
        : text_(text), choices_(choices) {}

    float measure(platform::FamilyId family, float size, char32_t c) {
        if (c >= kAscii) return measured(family, size, c);
        if (family != family_ || size != size_) {
            family_ = family;
            size_ = size;
            widths_.fill(kUnknown);
        }
        float& width = widths_[c];
        if (width == kUnknown) width = measured(family, size, c);
        return width;
    }

private:
    static constexpr char32_t kAscii = 128;
    static constexpr float kUnknown = -1.0F;

    // What TextSystem::measure_char gives, from the choice it makes.
    float measured(platform::FamilyId family, float size, char32_t c) {
        const platform::GlyphChoice choice = text_.choose(family, c);
        choices_.push_back({c, choice});
        return platform::advance_px(choice, platform::usable_size(size));
    }

    platform::TextSystem& text_;
    std::vector<platform::CharChoice>& choices_;
    platform::FamilyId family_{};
    float size_ = -1;
    std::array<float, kAscii> widths_{};
};

float run_height(const LayoutSession& session, const LayoutRun& run, const docx::ParagraphProps& props, float scale) {
    const float points = font_points(run.props);
    float height = rule_line_height(props, natural_line_height(session, points), scale);
    if (run.is_object && run.object_size.height > 0.0F && props.line_rule != docx::LineRule::Exact) {
        height = std::max(height, detail::kDescentFactor * points * scale + run.object_size.height);
    }
    return height;
}

ParagraphChars measure(LayoutSession& session, std::span<const LayoutRun> runs, const LayoutRun& mark,
                       const docx::ParagraphProps& props, float width) {
    ParagraphChars out{session, runs, mark, props, 0, 0, 0, {}, {}, 0, {}};
    out.scale = px_per_point(session.view);
    out.indent_left = finite_or_zero(props.indent_left) * out.scale;
    out.line_end = out.indent_left + width;
    out.mark_height = rule_line_height(props, natural_line_height(session, font_points(mark.props)), out.scale);
    out.run_heights.reserve(runs.size());
    std::size_t bytes = 0;
    for (const LayoutRun& run : runs) bytes += run.text.size();
    out.chars.reserve(bytes);
    CharWidths text(session.text, out.choices);
    for (std::size_t r = 0; r < runs.size(); ++r) {
        const LayoutRun& run = runs[r];
        out.run_heights.push_back(run_height(session, run, props, out.scale));
        const bool caps = run.props.caps || run.props.small_caps;
        const platform::TextFormat& format = run.format;
        for (std::size_t at = 0; at < run.text.size();) {
            char32_t c = docx::next_char_or_replacement(run.text, at);
            if (caps) c = capital(c);
            float width = 0;
            if (run.is_object) {
                width = run.object_size.width;
                (void)text.measure(format.family, format.size, U' ');  // the space that stands for it
            } else if (c == detail::kTab) {
                width = text.measure(format.family, format.size, U' ');
            } else if (!detail::is_hard_break(c)) {
                width = text.measure(format.family, format.size, c) + format.letter_spacing;
            }
            out.chars.push_back({r, c, width});
        }
    }
    return out;
}

struct LineBreak {
    std::size_t start = 0;
    std::size_t end = 0;
    std::size_t next = 0;
    FreeInterval free;
    char32_t hard = 0;  // the break character that ends the line, or 0
};

// Punctuation and small kana that never begin a line, and brackets that never end one.
bool closes(char32_t c) {
    return std::u32string_view(U"、。〉》」』】〕〗〙〛〞々〻ー・ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ"
                               U"！），．：；？］｝｡｣､･ｰ")
               .find(c) != std::u32string_view::npos;
}
bool opens(char32_t c) { return std::u32string_view(U"〈《「『【〔〖〘〚〝（［｛｢").find(c) != std::u32string_view::npos; }

// Whether a line may break between two characters of text that has no spaces: next to
// a CJK character, unless punctuation holds the two together.
bool breaks_between(char32_t before, char32_t after) {
    return (platform::is_cjk_char(before) || platform::is_cjk_char(after)) && !opens(before) && !closes(after);
}

// Where the line starting at `start` ends, in `room` px; `q` is the first-line indent.
LineBreak scan_line(const ParagraphChars& chars, std::size_t start, float room, float q) {
    const std::size_t n = chars.chars.size();
    LineBreak line{start, n, n, {}, 0};
    float sum = 0;
    std::size_t opportunity = 0;  // 0: none yet (a break never lies at the line start)
    for (std::size_t i = start; i < n; ++i) {
        const CharEntry& entry = chars.chars[i];
        if (detail::is_hard_break(entry.c)) {
            line.end = i;
            line.next = i + 1;
            line.hard = entry.c;
            return line;
        }
        if (entry.c == U' ') {
            sum += entry.width;
            opportunity = i + 1;
            continue;
        }
        if (i > start && breaks_between(chars.chars[i - 1].c, entry.c)) opportunity = i;
        sum += entry.c == detail::kTab ? detail::tab_width(chars, i, q + sum).width : entry.width;
        if (i > start && sum > room) {
            line.end = opportunity != 0 ? opportunity : i;
            line.next = line.end;
            return line;
        }
        if (entry.c == detail::kTab || entry.c == U'-') opportunity = i + 1;
        // A line may end at an optional hyphen where the hyphen it then shows fits too.
        if (entry.c == kOptionalHyphenCharacter && sum + detail::optional_hyphen_width(chars, i) <= room)
            opportunity = i + 1;
    }
    return line;
}

std::vector<LineBreak> break_lines(const ParagraphChars& chars, float width, std::span<const FloatRect> floats,
                                   float first_line) {
    const std::size_t n = chars.chars.size();
    std::vector<LineBreak> lines;
    std::size_t start = 0;
    float y = 0;
    do {
        const float estimate = detail::range_line_height(chars, start, std::min(start + 1, n));
        const FreeInterval free = float_free_intervals(floats, y, estimate, width);
        const float q = lines.empty() ? first_line : 0.0F;
        LineBreak line = scan_line(chars, start, free.width - q + kFitSlack, q);
        line.free = free;
        y = free.y + detail::range_line_height(chars, start, line.end);
        lines.push_back(line);
        if (line.next <= start) break;
        start = line.next;
    } while (start < n);
    if (lines.back().hard != 0 && lines.back().next == n) {
        lines.push_back({n, n, n, float_free_intervals(floats, y, chars.mark_height, width)});
    }
    return lines;
}

float text_height(const ParagraphChars& chars, std::size_t start, std::size_t end, float height) {
    const docx::ParagraphProps& props = chars.props;
    if (props.line_rule != docx::LineRule::Auto || !(props.line > 1.0F)) return height;
    float text = 0;
    if (start == end) {
        text = font_points(chars.mark.props) * chars.scale * line_height_factor(chars.session.view);
    } else {
        for (std::size_t i = start; i < end; ++i) {
            const LayoutRun& run = chars.runs[chars.chars[i].run];
            const float points = font_points(run.props);
            text = std::max(text, points * chars.scale * kLineHeightFactor);
            // A picture's line is at least as tall as the picture: pagination keeps it
            // above the page's foot by this height.
            if (run.is_object)
                text = std::max(text, detail::kDescentFactor * points * chars.scale + run.object_size.height);
        }
    }
    return std::min(height, text);
}

// Word gaps that justification widens: words after a space, before the trailing spaces.
std::size_t word_gaps(const ParagraphChars& chars, std::size_t start, std::size_t end) {
    std::size_t gaps = 0;
    for (std::size_t i = start + 1; i < end; ++i) {
        const CharEntry& entry = chars.chars[i];
        if (entry.c != U' ' && entry.c != detail::kTab && !chars.runs[entry.run].is_object &&
            chars.chars[i - 1].c == U' ') {
            ++gaps;
        }
    }
    return gaps;
}

float trailing_width(const ParagraphChars& chars, std::size_t start, std::size_t end) {
    float width = 0;
    for (std::size_t i = end - detail::trailing_spaces(chars, start, end); i < end; ++i) width += chars.chars[i].width;
    return width;
}

// A lone line's own galley and tab leaders.
class KeptShape final : public LineShapes {
public:
    KeptShape(std::shared_ptr<const platform::Galley> galley, TabLeaders leaders)
        : galley_(std::move(galley)), leaders_(std::move(leaders)) {}

    std::shared_ptr<const platform::Galley> galley(std::uint32_t) const override { return galley_; }
    TabLeaders leaders(std::uint32_t) const override { return leaders_; }
    bool remade() const override { return false; }

private:
    std::shared_ptr<const platform::Galley> galley_;
    TabLeaders leaders_;
};

// A line's shapes, or none when it has neither a galley nor leaders.
CountedPtr<const LineShapes> kept_shape(std::shared_ptr<const platform::Galley> galley, TabLeaders leaders) {
    if (!galley && leaders.empty()) return nullptr;
    return make_counted<KeptShape>(std::move(galley), std::move(leaders));
}

// The galleys and tab leaders of a paragraph's lines, kept, in one allocation for all of
// them: the galleys by their lines' first characters, which increase, and the leaders of
// those lines that have any.
class KeptShapes final : public LineShapes {
public:
    struct Kept {
        std::shared_ptr<const platform::Galley> galley;
        std::uint32_t start = 0;
    };

    static CountedPtr<const LineShapes> make(std::vector<Kept> kept, RareList<detail::LeadersAt> leaders) {
        static_assert(sizeof(KeptShapes) % alignof(Kept) == 0);
        void* memory = ::operator new(sizeof(KeptShapes) + kept.size() * sizeof(Kept));
        auto* shapes = ::new (memory) KeptShapes(kept.size(), std::move(leaders));
        std::uninitialized_move(kept.begin(), kept.end(), shapes->kept());
        return CountedPtr<const LineShapes>(shapes);
    }
    ~KeptShapes() override { std::destroy_n(kept(), size_); }
    // Made with the room for its galleys after it, given back as it was taken.
    static void operator delete(void* shapes) { ::operator delete(shapes); }

    std::shared_ptr<const platform::Galley> galley(std::uint32_t start) const override {
        const std::span<const Kept> kept(this->kept(), size_);
        const auto found = std::ranges::lower_bound(kept, start, {}, &Kept::start);
        return found != kept.end() && found->start == start ? found->galley : nullptr;
    }
    TabLeaders leaders(std::uint32_t start) const override { return detail::leaders_at(leaders_, start); }
    bool remade() const override { return false; }

private:
    KeptShapes(std::size_t size, RareList<detail::LeadersAt> leaders) : size_(size), leaders_(std::move(leaders)) {}
    Kept* kept() { return reinterpret_cast<Kept*>(this + 1); }
    const Kept* kept() const { return reinterpret_cast<const Kept*>(this + 1); }

    std::size_t size_;
    RareList<detail::LeadersAt> leaders_;
};

// The shapes all of a paragraph's lines share, or none when no line has a galley or
// leaders.
CountedPtr<const LineShapes> kept_shapes(std::span<const LineLayout> lines,
                                         std::vector<std::shared_ptr<const platform::Galley>>& galleys,
                                         std::vector<TabLeaders>& leaders) {
    if (lines.size() == 1) return kept_shape(std::move(galleys[0]), std::move(leaders[0]));
    std::vector<KeptShapes::Kept> kept;
    RareList<detail::LeadersAt> kept_leaders;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (galleys[i]) kept.push_back({std::move(galleys[i]), lines[i].start});
        if (!leaders[i].empty()) kept_leaders.push_back({lines[i].start, std::move(leaders[i])});
    }
    if (kept.empty() && kept_leaders.empty()) return nullptr;
    return KeptShapes::make(std::move(kept), std::move(kept_leaders));
}

}  // namespace

std::span<const LineLayout> lines_meeting(std::span<const LineLayout> lines, float top, float bottom) {
    const auto first =
        std::partition_point(lines.begin(), lines.end(), [&](const LineLayout& line) { return line.y + line.height < top; });
    const auto last =
        std::partition_point(first, lines.end(), [&](const LineLayout& line) { return line.y <= bottom; });
    return {first, last};
}

ParagraphLines layout_runs(LayoutSession& session, std::span<const LayoutRun> runs, const LayoutRun& mark,
                           const docx::ParagraphProps& props, float width, std::span<const FloatRect> floats,
                           bool shaped) {
    width = std::isfinite(width) ? std::max(width, 0.0F) : 0.0F;
    // A picture's place is read off its line's galley.
    shaped = shaped || std::ranges::any_of(runs, [](const LayoutRun& run) { return run.is_object; });
    const ParagraphChars chars = measure(session, runs, mark, props, width);
    const float first_line = finite_or_zero(props.first_line) * chars.scale;
    const std::vector<LineBreak> breaks = break_lines(chars, width, floats, first_line);

    // Every line shaped first, so that the palette the lines share holds their formats too.
    std::vector<detail::ShapedLine> shaped_lines;
    shaped_lines.reserve(breaks.size());
    std::vector<platform::TextFormat> formats;  // distinct, up to one past the most a palette keeps
    for (std::size_t index = 0; index < breaks.size(); ++index) {
        const LineBreak& line = breaks[index];
        const float height = detail::range_line_height(chars, line.start, line.end);
        const float x = (index == 0 ? first_line : 0.0F) + line.free.x;
        shaped_lines.push_back(detail::shape_line(chars, line.start, line.end, x, 0, height));
        if (!shaped) continue;
        for (const platform::LayoutSection& section : shaped_lines.back().job.sections) {
            if (formats.size() <= platform::kMostPaletteStyles && std::ranges::find(formats, section.format) == formats.end())
                formats.push_back(section.format);
        }
    }
    const std::shared_ptr<const platform::GlyphPalette> palette =
        shaped ? session.text.palette(chars.choices, formats) : nullptr;
    // A line's galley, or without galleys its size alone.
    const auto shape = [&](platform::LayoutJob job, std::shared_ptr<const platform::Galley>& galley) {
        if (!shaped) return session.text.layout_size(job);
        galley = session.text.layout(std::move(job), palette);
        return galley->size();
    };

    ParagraphLines out;
    std::vector<LineLayout> lines;
    lines.reserve(breaks.size());
    std::vector<std::shared_ptr<const platform::Galley>> galleys;  // the lines', none when not shaped
    galleys.reserve(breaks.size());
    std::vector<TabLeaders> leaders;  // the lines'
    leaders.reserve(breaks.size());
    std::vector<float> galley_heights;  // the lines'
    galley_heights.reserve(breaks.size());
    for (std::size_t index = 0; index < breaks.size(); ++index) {
        const LineBreak& line = breaks[index];
        const float height = detail::range_line_height(chars, line.start, line.end);
        const float x = (index == 0 ? first_line : 0.0F) + line.free.x;
        detail::ShapedLine shaped_line = std::move(shaped_lines[index]);
        std::shared_ptr<const platform::Galley> galley;
        platform::Size size = shape(std::move(shaped_line.job), galley);

        const float content = std::max(size.width - trailing_width(chars, line.start, line.end), 0.0F);
        const float room = line.free.x + line.free.width - x;
        float offset = 0;
        switch (props.alignment) {
            case docx::ParagraphAlignment::Right:
                offset = std::max(room - content, 0.0F);
                break;
            case docx::ParagraphAlignment::Center:
                offset = std::max((room - content) * 0.5F, 0.0F);
                break;
            case docx::ParagraphAlignment::Justify:
                if (index + 1 < breaks.size() && line.hard == 0 && room > content) {
                    const std::size_t gaps =
                        word_gaps(chars, line.start, line.end - detail::trailing_spaces(chars, line.start, line.end));
                    if (gaps > 0) {
                        const float extra = (room - content) / static_cast<float>(gaps);
                        shaped_line = detail::shape_line(chars, line.start, line.end, x, extra, height);
                        size = shape(std::move(shaped_line.job), galley);
                    }
                }
                break;
            case docx::ParagraphAlignment::Left:
                break;
        }

        if (line.hard == detail::kPageBreak || line.hard == detail::kColumnBreak) {
            out.add_break(index + 1, line.hard == detail::kPageBreak);
        }
        const float left = x + offset;
        for (std::size_t k = line.start; k < line.end; ++k) {
            const LayoutRun& run = runs[chars.chars[k].run];
            if (!run.is_object || !(run.object_size.width > 0.0F)) continue;
            const float object_x = left + galley->x_of_char(k - line.start);
            const float bottom = line.free.y + height - detail::kDescentFactor * font_points(run.props) * chars.scale;
            out.add_inline_object(
                {k, {object_x, bottom - run.object_size.height, object_x + chars.chars[k].width, bottom}});
        }
        LineLayout& laid = lines.emplace_back();
        laid.start = static_cast<std::uint32_t>(line.start);
        laid.end = static_cast<std::uint32_t>(line.end);
        laid.hard_break = line.next > line.end;
        laid.y = line.free.y;
        laid.height = height;
        laid.text_height = text_height(chars, line.start, line.end, height);
        laid.x = left;
        galley_heights.push_back(size.height);
        galleys.push_back(std::move(galley));
        leaders.push_back(std::move(shaped_line.leaders));
    }
    out.height = lines.back().y + lines.back().height;
    // The lines' galleys in one array, so that a line takes no allocation of its own.
    if (shaped) galleys = platform::Galley::gather(std::move(galleys));
    const CountedPtr<const LineShapes> shapes = kept_shapes(lines, galleys, leaders);
    for (LineLayout& line : lines) line.shape = shapes;
    out.lines = std::move(lines);
    for (std::size_t index = 0; index < galley_heights.size(); ++index)
        out.set_galley_height(index, galley_heights[index]);
    return out;
}

// Line galleys, kept or made again.

namespace {

// The remade galleys read last stay, up to this many lines (a few dozen pages), so that
// the paragraphs drawn frame after frame, or a paragraph split over the pages a thread
// exports, are shaped once.
constexpr std::size_t kRecentLines = 4096;

platform::RecentlyRead<ShapedLines>& recent_line_galleys() {
    thread_local platform::RecentlyRead<ShapedLines> lines(kRecentLines);
    return lines;
}

}  // namespace

std::shared_ptr<const ShapedLines> LineGalleys::lines() const {
    if (std::shared_ptr<const ShapedLines> lines = last_.load().lock()) return lines;
    // Another thread may make them at the same time: the same galleys, so either will do.
    std::shared_ptr<const ShapedLines> lines = remake();
    if (!lines) lines = std::make_shared<const ShapedLines>();
    last_.store(lines);
    recent_line_galleys().keep(lines, lines->galleys.size());
    return lines;
}

std::shared_ptr<const platform::Galley> LineGalleys::of(std::uint32_t start) const {
    std::shared_ptr<const ShapedLines> shaped = lines();
    const auto at = std::ranges::lower_bound(shaped->starts, start);
    if (at == shaped->starts.end() || *at != start) return nullptr;
    const platform::Galley* galley = shaped->galleys[static_cast<std::size_t>(at - shaped->starts.begin())].get();
    if (!galley) return nullptr;
    // The galley holds all of them, so that the next read finds them while it is held.
    return {std::move(shaped), galley};
}

void forget_recent_line_galleys() { recent_line_galleys().clear(); }

std::shared_ptr<const platform::Galley> LineLayout::galley() const { return shape ? shape->galley(start) : nullptr; }

TabLeaders LineLayout::leaders() const { return shape ? shape->leaders(start) : TabLeaders(); }

void LineLayout::set_galley(std::shared_ptr<const platform::Galley> galley, TabLeaders leaders) {
    shape = kept_shape(std::move(galley), std::move(leaders));
}

namespace detail {

CountedPtr<LineBlock> LineBlock::make(std::vector<LineLayout>&& lines) {
    if (lines.empty()) return nullptr;
    static_assert(sizeof(LineBlock) % alignof(LineLayout) == 0);
    void* memory = ::operator new(sizeof(LineBlock) + lines.size() * sizeof(LineLayout));
    auto* block = ::new (memory) LineBlock(static_cast<std::uint32_t>(lines.size()));
    std::uninitialized_move(lines.begin(), lines.end(), block->lines());
    return CountedPtr<LineBlock>(block);
}

}  // namespace detail

void ParagraphLines::add_break(std::size_t line, bool page_break) {
    Rare& rare = rare_.own();
    rare.break_lines.push_back(line);
    if (page_break) rare.page_break_lines.push_back(line);
}

void ParagraphLines::add_inline_object(const InlineObject& object) { rare_.own().inline_objects.push_back(object); }

void ParagraphLines::set_breaks(std::vector<std::size_t> breaks, std::vector<std::size_t> page_breaks) {
    Rare& rare = rare_.own();
    rare.break_lines = std::move(breaks);
    rare.page_break_lines = std::move(page_breaks);
    drop_if_empty();
}

void ParagraphLines::set_inline_objects(std::vector<InlineObject> objects) {
    rare_.own().inline_objects = std::move(objects);
    drop_if_empty();
}

float ParagraphLines::galley_height(std::size_t k) const {
    if (const Rare* rare = rare_.get()) {
        const auto& heights = rare->galley_heights;
        const auto found = std::ranges::lower_bound(heights, k, {}, [](const auto& at) { return at.first; });
        if (found != heights.end() && found->first == k) return found->second;
    }
    return lines[k].height;
}

void ParagraphLines::set_galley_height(std::size_t k, float height) {
    const bool as_tall = height == lines[k].height;
    if (as_tall && galley_height(k) == height) return;
    std::vector<std::pair<std::uint32_t, float>>& heights = rare_.own().galley_heights;
    const auto at = std::ranges::lower_bound(heights, k, {}, [](const auto& entry) { return entry.first; });
    const bool listed = at != heights.end() && at->first == k;
    if (as_tall) {
        heights.erase(at);
        drop_if_empty();
    } else if (listed) {
        at->second = height;
    } else {
        heights.insert(at, {static_cast<std::uint32_t>(k), height});
    }
}

void ParagraphLines::drop_if_empty() {
    const Rare* rare = rare_.get();
    if (rare && rare->break_lines.empty() && rare->page_break_lines.empty() && rare->inline_objects.empty() &&
        rare->galley_heights.empty()) {
        rare_.reset();
    }
}

bool LineLayout::galley_remade() const { return shape && shape->remade(); }

void remake_galleys_from(LineList& lines, std::shared_ptr<const LineGalleys> galleys) {
    // The holder of the galleys is held apart: the lines share a pointer to it.
    struct Held {
        explicit Held(std::shared_ptr<const LineGalleys> galleys) : galleys(std::move(galleys)) {}
        std::shared_ptr<const platform::Galley> of(std::uint32_t start) const { return galleys->of(start); }
        std::shared_ptr<const LineGalleys> galleys;
    };
    remake_galleys_with<Held>(lines, std::move(galleys));
}

namespace detail {

RareList<detail::LeadersAt> leaders_of(const LineList& lines) {
    RareList<detail::LeadersAt> leaders;
    for (const LineLayout& line : lines) {
        if (TabLeaders kept = line.leaders(); !kept.empty()) leaders.push_back({line.start, std::move(kept)});
    }
    return leaders;
}

TabLeaders leaders_at(std::span<const LeadersAt> leaders, std::uint32_t start) {
    const auto found = std::ranges::find(leaders, start, &LeadersAt::start);
    return found == leaders.end() ? TabLeaders() : found->leaders;
}

void share_shapes(LineList& lines, const CountedPtr<const LineShapes>& shapes) {
    for (std::size_t i = 0; i < lines.size(); ++i) lines[i].shape = shapes;
}

}  // namespace detail

}  // namespace voru
