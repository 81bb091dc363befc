// Mail merge of a one-page letter (address block, greeting line, merge fields, an IF
// rule and ten paragraphs of text) for 5,000 recipients into one package with a
// section per recipient: the merged text, then the whole package as "Edit individual
// documents" makes it. The same work for a third of the recipients, measured in the
// same run, is the baseline: 3.00 is linear.

#include "bench/bench_package.hpp"
#include "bench/timing.hpp"
#include "docx/fields/field_update.hpp"
#include "docx/merge/merge_markup.hpp"
#include "docx/merge/merged_documents.hpp"

#include <cstdio>
#include <cstdlib>
#include <malloc.h>
#include <memory>
#include <string>

namespace {

constexpr std::string_view kSentence =
    "We are writing to let you know that the new reading room opens next month, with longer hours and more seats. ";

std::string letter_text() {
    std::string text(bench::document_head);
    text += "<w:p>" + docx::complex_field_xml(docx::address_block_field_code({}), "\u00ABAddressBlock\u00BB", "", false) +
            "</w:p>";
    text += "<w:p>" + docx::complex_field_xml(docx::greeting_line_field_code({}), "\u00ABGreetingLine\u00BB", "", false) +
            "</w:p>";
    for (int i = 0; i < 10; ++i) {
        text += R"(<w:p><w:r><w:t xml:space="preserve">)";
        for (int s = 0; s < 4; ++s) text += kSentence;
        text += "</w:t></w:r>";
        if (i == 2) text += docx::merge_field_xml("City");
        if (i == 5) text += docx::merge_rule_field_xml(docx::merge_rule::If{{"City", 0, "Perth"}, " See you soon.", ""});
        text += "</w:p>";
    }
    text += bench::document_tail;
    return text;
}

docx::Recipients recipients(std::size_t count) {
    docx::Recipients list;
    list.headings = {"Title", "First Name", "Last Name", "Address", "City", "State", "Postcode"};
    const char* cities[] = {"Perth", "Hobart", "Darwin"};
    for (std::size_t i = 0; i < count; ++i) {
        const std::string n = std::to_string(i);
        list.rows.push_back({i % 2 ? "Ms" : "Mr", "First" + n, "Last" + n, n + " Long Street", cities[i % 3], "WA",
                             std::to_string(6000 + i % 1000)});
    }
    list.ticks.assign(count, true);
    return list;
}

struct Figures {
    double text_ms = 0;
    double package_ms = 0;
    std::size_t text_bytes = 0;
    std::size_t package_bytes = 0;
};

Figures measure(std::size_t count, const std::string& letter, const docx::SharedBytes& letter_package, int rounds) {
    const docx::Recipients list = recipients(count);
    const docx::FieldMatches matches = docx::auto_match_fields(list.headings);
    Figures figures;
    figures.text_ms = bench::best_ms(rounds, [&] {
        const auto merged = docx::merge_body_for_recipients(letter, list, matches);
        if (!merged) std::exit(1);
        figures.text_bytes = merged->size();
    });
    figures.package_ms = bench::best_ms(rounds, [&] {
        auto merged = docx::merged_letters_package(letter_package, letter, list, matches);
        if (!merged) {
            std::fprintf(stderr, "error: %s\n", merged.error().c_str());
            std::exit(1);
        }
        figures.package_bytes = (*merged)->size();
    });
    return figures;
}

}  // namespace

int main() {
    // The merged text of 5,000 letters is some 35 MB, past the size from which the
    // allocator maps fresh pages for every buffer and returns them after; the smaller
    // run's buffers come back from the heap. Keeping large buffers in the heap as well
    // lets both sizes reuse their pages, so the ratio compares the merge's work and not
    // the cost of first touching memory (the first full-size run below pays that, and
    // its time is printed too).
    mallopt(M_MMAP_THRESHOLD, 1 << 30);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    const std::size_t count = 5000;
    const std::string letter = letter_text();
    const auto letter_package = std::make_shared<const std::vector<std::uint8_t>>(bench::package_of(letter));
    // The heap grows once for the process: a run at the full size first.
    const Figures first = measure(count, letter, letter_package, 1);
    const Figures third = measure(count / 3, letter, letter_package, 3);
    const Figures whole = measure(count, letter, letter_package, 3);
    bench::print_scaling("merged text", "recipients", count, whole.text_ms, third.text_ms);
    bench::print_scaling("merged package", "recipients", count, whole.package_ms, third.package_ms);
    std::printf("  the first full-size run, fresh memory: merged text %.2f ms, merged package %.2f ms\n", first.text_ms,
                first.package_ms);
    std::printf("letter %zu bytes of text; for %zu recipients the merged text is %zu bytes (%.0f a recipient), the "
                "package %zu bytes (%.0f a recipient)\n",
                letter.size(), count, whole.text_bytes, static_cast<double>(whole.text_bytes) / count,
                whole.package_bytes, static_cast<double>(whole.package_bytes) / count);
    std::printf("goal: ratio under 3.6 for %zu against %zu recipients\n", count, count / 3);
    std::printf("peak memory %.1f MiB\n", bench::peak_rss_mib());
    return 0;
}
