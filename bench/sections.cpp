// Many sections: a document of 10,000 identical sections (each one paragraph ending in
// its own section properties, a new page each) exported to PDF stage by stage, next to
// the same at a third of the count and next to as many page breaks in one section.

#include "bench/bench_package.hpp"
#include "bench/timing.hpp"
#include "platform/text_system.hpp"
#include "voru/export/pdf/document_pdf.hpp"
#include "voru/layout/session/layout_session.hpp"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr std::string_view kSectionProperties =
    R"(<w:sectPr><w:pgSz w:w="11906" w:h="16838"/><w:pgMar w:top="1440" w:right="1440" w:bottom="1440" )"
    R"(w:left="1440" w:header="720" w:footer="720"/></w:sectPr>)";

// `count` paragraphs, each ending a section of its own, or each followed by a page break.
std::string main_part(std::size_t count, bool sections) {
    std::string xml(bench::document_head);
    for (std::size_t i = 0; i < count; ++i) {
        xml += "<w:p>";
        if (sections) xml.append("<w:pPr>").append(kSectionProperties).append("</w:pPr>");
        xml += "<w:r><w:t>A paragraph of its own page.</w:t></w:r>";
        if (!sections) xml += R"(<w:r><w:br w:type="page"/></w:r>)";
        xml += "</w:p>";
    }
    xml += bench::document_tail;
    return xml;
}

// The time of each stage (open, layout, paint, write) and of the whole export.
struct Stages {
    std::array<double, 4> stage{};
    double total = 0;
};

Stages export_stages(platform::TextSystem& text, std::size_t count, bool sections) {
    const std::vector<std::uint8_t> package = bench::package_of(main_part(count, sections));
    Stages stages;
    voru::LayoutSession session(text);
    auto last = bench::Clock::now();
    const auto start = last;
    const auto pdf = voru::export_document_pdf(session, package, 1, "sections", voru::MarkupMode::NoMarkup,
                                               [&](voru::PdfExportStage stage) {
                                                   stages.stage[static_cast<std::size_t>(stage)] = bench::ms_since(last);
                                                   last = bench::Clock::now();
                                               });
    stages.total = bench::ms_since(start);
    if (!pdf) {
        std::fprintf(stderr, "error: %s\n", pdf.error().c_str());
        std::exit(1);
    }
    return stages;
}

// The fastest of three exports, stage by stage: the writer compresses on every core, so
// one run on a busy machine can wait on another process.
Stages fastest_export(platform::TextSystem& text, std::size_t count, bool sections) {
    Stages best = export_stages(text, count, sections);
    for (int round = 1; round < 3; ++round) {
        const Stages next = export_stages(text, count, sections);
        for (std::size_t i = 0; i < best.stage.size(); ++i) best.stage[i] = std::min(best.stage[i], next.stage[i]);
        best.total = std::min(best.total, next.total);
    }
    return best;
}

}  // namespace

int main() {
    constexpr std::size_t kCount = 10'000;
    platform::TextSystem text;
    // Fonts are loaded and the heap grows once for the process: an export of the full
    // count first, so that no measured run pays for either.
    export_stages(text, kCount, true);
    const Stages whole = fastest_export(text, kCount, true);
    const Stages third = fastest_export(text, kCount / 3, true);
    const Stages breaks = fastest_export(text, kCount, false);
    std::printf("sections: PDF export of one paragraph a section\n");
    bench::print_scaling("  whole export", "sections", kCount, whole.total, third.total);
    const char* names[] = {"  opening", "  layout", "  painting", "  writing"};
    for (std::size_t i = 0; i < 4; ++i) bench::print_scaling(names[i], "sections", kCount, whole.stage[i], third.stage[i]);
    std::printf("  against %zu page breaks in one section (%.0f ms): ratio %.2f\n", kCount, breaks.total,
                whole.total / breaks.total);
    std::printf("goal: ratio under 3.6 for %zu against %zu sections\n", kCount, kCount / 3);
    return 0;
}
