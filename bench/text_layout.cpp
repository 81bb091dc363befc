// Lays out a million characters of document-like text in ten thousand one-line jobs (the
// shape line building produces) and prints the time it takes next to a third of the work.

#include "bench/timing.hpp"
#include "platform/embedded_fonts.hpp"
#include "platform/text_system.hpp"

#include <cstdio>
#include <string>
#include <vector>

namespace {

// A multiple of three, so the baseline of kJobs / 3 is exactly 3,333 jobs and a linear ratio is
// exactly 3.
constexpr std::size_t kJobs = 9'999;
constexpr std::size_t kCharsPerJob = 100;
// Has to divide kCharsPerJob evenly: 100 / 4 gives 25 characters a section, and a remainder would
// be dropped by the integer division.
constexpr std::size_t kSectionsPerJob = 4;

// Prose with some accented letters, a dash and quotes, so that not every character is ASCII.
std::u32string sample_text() {
    return U"The quick brown fox jumps over the lazy dog, while a café owner "
           U"counts 1,234.50 € in naïve “quotes” – and then ‘some’ more text. ";
}

// Writes one, two or three bytes a character, so the input must stay below U+10000, as the sample
// does. For example, é (U+00E9) becomes C3 A9 and € (U+20AC) becomes E2 82 AC.
std::string to_utf8(std::u32string_view text) {
    std::string out;
    for (char32_t c : text) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))};
        } else {
            out += {static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
                    static_cast<char>(0x80 | (c & 0x3F))};
        }
    }
    return out;
}

}  // namespace

int main() {
    using platform::EmbeddedFont;
    platform::TextSystem text;
    text.add_font("doc", platform::embedded_font(EmbeddedFont::LiberationSansRegular));
    text.add_font("doc-b", platform::embedded_font(EmbeddedFont::LiberationSansBold));
    text.add_font("doc-i", platform::embedded_font(EmbeddedFont::LiberationSansItalic));
    text.add_font("symbols", platform::embedded_font(EmbeddedFont::DejaVuSans));
    // Each family puts its own text face first and shares the symbols face as its second.
    const platform::FamilyId families[] = {text.set_family("doc", {"doc", "symbols"}),
                                           text.set_family("doc-b", {"doc-b", "symbols"}),
                                           text.set_family("doc-i", {"doc-i", "symbols"})};

    // Seconds to lay out `count` jobs; `glyphs` gets the number of glyphs placed.
    const std::u32string sample = sample_text();
    std::size_t glyphs = 0;
    const auto layout_ms = [&](std::size_t count) {
        std::vector<platform::LayoutJob> jobs(count);
        // Runs on through all sections and jobs, so neighbouring jobs get different text: the
        // sample has 129 characters, so job 0 starts at 0, job 1 at 100 and job 2 at 71.
        std::size_t at = 0;
        for (std::size_t j = 0; j < count; ++j) {
            for (std::size_t s = 0; s < kSectionsPerJob; ++s) {
                platform::TextFormat format;
                // Neighbouring sections never share a family: job 0 uses doc, doc-b, doc-i, doc,
                // and job 1 starts at doc-b.
                format.family = families[(j + s) % 3];
                format.size = 16 + static_cast<float>(s);
                format.line_height = 24;
                format.letter_spacing = s == 2 ? 0.5f : 0;
                std::u32string piece;
                // Pieces are cut in whole code points and encoded afterwards, so no cut can split
                // a UTF-8 sequence.
                for (std::size_t k = 0; k < kCharsPerJob / kSectionsPerJob; ++k) piece += sample[at++ % sample.size()];
                jobs[j].append(to_utf8(piece), s == 0 ? 0 : 1.25f, format);
            }
        }
        // Declared and reserved outside the timed part, so neither growing the vector nor
        // releasing the galleys counts towards the time.
        std::vector<std::shared_ptr<const platform::Galley>> galleys;
        galleys.reserve(count);
        const double ms = bench::time_ms([&] {
            // Layout takes each job by move, which is why every call of layout_ms builds its own
            // jobs.
            for (platform::LayoutJob& job : jobs) galleys.push_back(text.layout(std::move(job)));
        });
        glyphs = 0;
        for (const auto& galley : galleys) glyphs += galley->glyphs().size();
        return ms;
    };
    // The baseline goes first because both calls overwrite `glyphs`: the last line needs the count
    // of the full run to match `ms`.
    const double third_ms = layout_ms(kJobs / 3);
    const double ms = layout_ms(kJobs);
    bench::print_scaling("text layout", "one-line jobs", kJobs, ms, third_ms);
    // Milliseconds times 1e6 are nanoseconds: 100 ms over 1,000,000 glyphs would print 100.0. The
    // divisor is the number of glyphs placed, not of characters put in.
    std::printf("  %zu characters, %.1f ns per character\n", glyphs, ms * 1e6 / static_cast<double>(glyphs));
    return 0;
}
