// Turns the laid-out lines of a generated document into export paint items: 46 lines a
// page of prose with a bold word now and then and a dot leader on every fourth line.
// Prints the time and items at 100 and at 300 pages.

#include "bench/timing.hpp"
#include "platform/text_system.hpp"
#include "voru/layout/session/layout_session.hpp"
#include "voru/layout/paint/text/text_painters.hpp"

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Sets both how many lines a page contributes and where y starts again: 300 pages make 13,800
// lines.
constexpr std::size_t kLinesPerPage = 46;

const char* const kWords[] = {"layout", "paragraph", "the", "of",         "document", "a",  "measure", "line",  "text",
                              "and",    "width",     "in",  "characters", "page",     "to", "break",   "style", "run"};

// Lays out all the lines ahead of the timing, which leaves only painting to be measured. The seed
// runs on from line to line, so neighbouring lines start at different words. As 23 shares no
// factor with the 18 words of the vocabulary, bold moves through them: word 0 is "layout", word 23
// is "a".
std::vector<voru::LineLayout> lines_of(voru::LayoutSession& session, std::size_t pages) {
    platform::TextFormat plain;
    plain.family = session.families.regular;
    plain.size = 14.67F;
    platform::TextFormat bold = plain;
    bold.family = session.families.bold;
    std::vector<voru::LineLayout> lines;
    std::size_t seed = 0;
    for (std::size_t i = 0; i < pages * kLinesPerPage; ++i) {
        platform::LayoutJob job;
        for (int w = 0; w < 12; ++w) {
            const std::string word = std::string(kWords[seed % std::size(kWords)]) + " ";
            job.append(word, 0, seed % 23 == 0 ? bold : plain);
            ++seed;
        }
        voru::LineLayout line;
        voru::TabLeaders leaders;
        if (i % 4 == 3) leaders.push_back({400, 560, 16, 14.67F, plain.colour, docx::TabLeaderKind::Dot});
        line.set_galley(session.text.layout(std::move(job)), std::move(leaders));
        line.y = static_cast<float>(i % kLinesPerPage) * 19.6F;
        lines.push_back(std::move(line));
    }
    return lines;
}

// Each call fills a new list, so the time includes growing it. The lines of all pages go into that
// one list, whose size is the result.
std::size_t paint(const voru::LayoutSession& session, const std::vector<voru::LineLayout>& lines) {
    std::vector<voru::PaintItem> items;
    for (const voru::LineLayout& line : lines) {
        const voru::ViewPoint origin{96 + line.x, 96 + line.y};
        voru::galley_to_paint_items(items, session, *line.galley(), origin, {0, 0});
        voru::paint_tab_leaders(items, session, line.leaders(), origin, {0, 0});
    }
    return items.size();
}

}  // namespace

int main() {
    platform::TextSystem text;
    voru::LayoutSession session(text);
    const auto large = lines_of(session, 300);
    const auto small = lines_of(session, 100);
    std::size_t items = 0;
    // Each round overwrites the count, so the printed figure belongs to one pass and is not a sum
    // over the rounds.
    const double ms = bench::best_ms(5, [&] { items = paint(session, large); });
    const double third_ms = bench::best_ms(5, [&] { paint(session, small); });
    bench::print_scaling("paint items of laid-out lines", "pages", 300, ms, third_ms);
    std::printf("%zu items from %zu lines\n", items, large.size());
}
