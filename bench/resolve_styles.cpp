// Resolves the effective properties of every run of a generated body: 100,000 runs
// over 300 styles (paragraph styles in based-on chains, character styles over them).
// Then the formatting of 1,000 paragraphs, each in a different style of one long
// based-on chain of 100,000 styles, next to the same work over a chain a third as
// long: lookups by id do not grow with the number of styles, so the ratio stays near 1.

#include "bench/timing.hpp"
#include "docx/body/body.hpp"
#include "docx/styles/style_resolution.hpp"
#include "docx/styles/style_resolver.hpp"
#include "docx/styles/styles.hpp"

#include <cstdio>
#include <string>
#include <vector>

namespace {

std::string generate_styles(int count) {
    std::string xml = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
                      R"(<w:styles xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">)"
                      R"(<w:docDefaults><w:rPrDefault><w:rPr><w:rFonts w:ascii="Liberation Sans"/><w:sz w:val="22"/>)"
                      R"(</w:rPr></w:rPrDefault><w:pPrDefault><w:pPr><w:spacing w:after="160"/></w:pPr></w:pPrDefault>)"
                      R"(</w:docDefaults>)";
    for (int i = 0; i < count; ++i) {
        // Of every three styles two are paragraph styles and the third a character style: P0, P1,
        // C2, P3 and so on. The prefix in the id follows the type, and the body generator relies
        // on this pattern.
        const bool character = i % 3 == 2;
        const std::string id = std::string(character ? "C" : "P").append(std::to_string(i));
        xml += R"(<w:style w:type=")" + std::string(character ? "character" : "paragraph") + R"(" w:styleId=")" + id +
               R"("><w:name w:val="style )" + std::to_string(i) + R"("/>)";
        // Going back by three keeps the remainder, so a style is based on one of its own type and
        // the prefix fits. Multiples of five have no parent and end a chain: P12, P9, P6, P3, P0
        // is one of five levels.
        if (i >= 3 && i % 5 != 0)  // chains of up to five levels
            xml += std::string(R"(<w:basedOn w:val=")")
                       .append(character ? "C" : "P")
                       .append(std::to_string(i - 3))
                       .append(R"("/>)");
        if (!character) xml += R"(<w:pPr><w:spacing w:before=")" + std::to_string(i % 7 * 20) + R"("/></w:pPr>)";
        xml += R"(<w:rPr><w:sz w:val=")" + std::to_string(18 + i % 9 * 2) + R"("/>)" +
               std::string(i % 4 == 0 ? "<w:b/>" : "") + std::string(i % 6 == 0 ? "<w:i/>" : "") + "</w:rPr></w:style>";
    }
    return xml + "</w:styles>";
}

std::string generate_body(int paragraphs, int runs_per_paragraph, int styles) {
    std::string xml = R"(<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"><w:body>)";
    for (int p = 0; p < paragraphs; ++p) {
        int paragraph_style = (p * 7) % styles;
        // A remainder of 2 would name a character style, so it steps back to the paragraph style
        // before it: paragraph 2 gives 14, which becomes P13.
        if (paragraph_style % 3 == 2) --paragraph_style;
        xml += R"(<w:p><w:pPr><w:pStyle w:val="P)" + std::to_string(paragraph_style) + R"("/></w:pPr>)";
        for (int r = 0; r < runs_per_paragraph; ++r) {
            // Evaluated from left to right, this rounds down to a multiple of three and adds 2,
            // which lands on a character style: p + r = 1 gives 3, then C5. With 300 styles the
            // highest is C299. For a count that is not a multiple of three the result can pass the
            // end, so the next line compares it with the count.
            const int run_style = ((p + r) * 3) % styles / 3 * 3 + 2;
            xml += "<w:r><w:rPr>";
            if (r % 2 == 0 && run_style < styles) xml += R"(<w:rStyle w:val="C)" + std::to_string(run_style) + R"("/>)";
            if (r % 3 == 0) xml += "<w:b/>";
            xml += "</w:rPr><w:t>text</w:t></w:r>";
        }
        xml += "</w:p>";
    }
    return xml + "</w:body></w:document>";
}

// One chain: style i is based on style i + 1.
std::string generate_chain(int count) {
    std::string xml = R"(<w:styles xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">)";
    // The last style names a parent that is not generated: with 100,000 styles S99999 is based on
    // S100000, and the chain ends there.
    for (int i = 0; i < count; ++i) {
        xml += R"(<w:style w:type="paragraph" w:styleId="S)" + std::to_string(i) + R"("><w:basedOn w:val="S)" +
               std::to_string(i + 1) + R"("/><w:rPr><w:sz w:val=")" + std::to_string(18 + i % 9 * 2) +
               R"("/></w:rPr></w:style>)";
    }
    return xml + "</w:styles>";
}

// Milliseconds to resolve the run and paragraph properties of 1,000 paragraphs, each
// in its own style of the chain.
double time_chain_paragraphs(const docx::Styles& styles, int count) {
    // Spreads the ids evenly over the chain and builds them before the timing: a step of 100 gives
    // S0 to S99900, a step of 33 over 33,333 styles S0 to S32967. The count must be that of the
    // parsed chain, or the ids would miss its styles, and at least 1,000, or the step is 0 and
    // every id is S0.
    std::vector<std::string> ids;
    for (int p = 0; p < 1000; ++p) ids.push_back("S" + std::to_string(p * (count / 1000)));
    float total = 0;
    const double ms = bench::best_ms(3, [&] {
        for (const std::string& id : ids) {
            total += docx::resolve_run_props(styles, id, "").size;
            total += docx::resolve_paragraph_props(styles, id, "").space_after;
        }
    });
    // Makes the result depend on the resolved values, so the compiler cannot drop the calls as
    // unused.
    return total < 0 ? -ms : ms;
}

void bench_long_chain() {
    constexpr int kLong = 100000;
    // Both chains are parsed before either is timed, so parsing stays out of the ratio.
    const docx::Styles baseline_styles = docx::Styles::parse(generate_chain(kLong / 3));
    const docx::Styles long_styles = docx::Styles::parse(generate_chain(kLong));
    const double baseline = time_chain_paragraphs(baseline_styles, kLong / 3);
    const double ms = time_chain_paragraphs(long_styles, kLong);
    std::printf("1,000 paragraphs in a chain of %d styles: %.2f ms; a third as many styles: %.2f ms; ratio %.2f\n",
                kLong, ms, baseline, ms / baseline);
}

}  // namespace

int main() {
    constexpr int kStyles = 300;
    const docx::Styles styles = docx::Styles::parse(generate_styles(kStyles));
    // 20,000 paragraphs of five runs make the 100,000 runs. The style count must match the one
    // given to generate_styles, as the body picks its ids within that range.
    auto body = docx::Body::parse(generate_body(20000, 5, kStyles));
    if (!body) {
        std::fprintf(stderr, "error: %s\n", body.error().c_str());
        return 1;
    }
    // The clock starts before the resolver is built, so its construction counts towards the time,
    // while parsing the styles and the body does not.
    const auto start = bench::Clock::now();
    docx::StyleResolver resolver(styles);
    std::size_t runs = 0;
    float total_size = 0;
    for (const docx::BlockPtr& block : body->blocks) {
        const docx::Paragraph* paragraph = block->paragraph();
        if (!paragraph) continue;
        // A paragraph without a style passes nullopt on. Otherwise the view refers to the id held
        // by the paragraph, so it must not outlive the body.
        const std::optional<std::string_view> style =
            paragraph->style ? std::optional<std::string_view>(*paragraph->style) : std::nullopt;
        for (const docx::Run& run : paragraph->runs) {
            // One resolver serves the whole body, unlike the chain test, which calls the free
            // functions. The sum gives the mean size printed below and keeps the results in use.
            total_size += resolver.run_props(style, run.rpr).size;
            ++runs;
        }
    }
    const double ms = bench::ms_since(start);
    std::printf("resolved %zu runs over %zu styles in %.1f ms (mean size %.2f pt)\n", runs, styles.styles.size(), ms,
                total_size / static_cast<float>(runs));
    bench_long_chain();
    return 0;
}
