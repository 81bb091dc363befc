// Compares two generated documents and prints the time and peak memory of each case
// next to the same work at a third of the size, measured in the same run. Each case
// runs in a child process of its own so that its peak memory is its own.

#include "docx/review/compare.hpp"

#include "bench/timing.hpp"

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr std::string_view kHead =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    "\n"
    R"(<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"><w:body>)";
constexpr std::string_view kTail = R"(<w:sectPr><w:pgSz w:w="11906" w:h="16838"/></w:sectPr></w:body></w:document>)";

std::string paragraph_xml(const std::string& text) {
    return R"(<w:p><w:pPr><w:jc w:val="both"/></w:pPr><w:r><w:t xml:space="preserve">)" + text + "</w:t></w:r></w:p>";
}

std::string words(std::mt19937& random, std::size_t count) {
    static constexpr std::string_view vocabulary[] = {"the",    "report", "shows", "that", "costs", "rose", "in",
                                                      "spring", "while",  "sales", "fell", "and",   "we",   "plan"};
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
        text += vocabulary[random() % std::size(vocabulary)];
        text += ' ';
    }
    return text;
}

// Two documents of `paragraphs` paragraphs of 40 words, one in twenty of them edited:
// a word replaced, or the paragraph removed, or a new one added after it.
std::pair<std::string, std::string> page_documents(std::size_t paragraphs) {
    std::mt19937 random(11);
    std::string original(kHead);
    std::string revised(kHead);
    for (std::size_t i = 0; i < paragraphs; ++i) {
        std::string text = "Paragraph " + std::to_string(i) + " " + words(random, 40);
        original += paragraph_xml(text);
        if (i % 20 != 7) {
            revised += paragraph_xml(text);
            continue;
        }
        switch (i / 20 % 3) {
            case 0:
                text.replace(text.find(' ', 30), 1, " edited ");
                revised += paragraph_xml(text);
                break;
            case 1:
                break;
            default:
                revised += paragraph_xml(text) + paragraph_xml(words(random, 30));
                break;
        }
    }
    original += kTail;
    revised += kTail;
    return {original, revised};
}

// Two single-paragraph documents of `count` words with one word changed in the middle.
std::pair<std::string, std::string> long_paragraph(std::size_t count) {
    std::mt19937 random(5);
    const std::string text = words(random, count);
    std::string changed = text;
    changed.replace(changed.find(' ', text.size() / 2), 1, " edited ");
    return {std::string(kHead) + paragraph_xml(text) + std::string(kTail),
            std::string(kHead) + paragraph_xml(changed) + std::string(kTail)};
}

// Best milliseconds of comparing the pair, and the change count.
std::pair<double, std::size_t> time_compare(const std::pair<std::string, std::string>& pair) {
    std::size_t changes = 0;
    const double ms = bench::best_ms(3, [&] {
        auto result = docx::compare_documents(pair.first, pair.second, "Bench", "2024-01-01T00:00:00Z");
        if (!result) {
            std::fprintf(stderr, "error: %s\n", result.error().c_str());
            std::exit(1);
        }
        changes = result->changes;
    });
    return {ms, changes};
}

// Runs one case in a child process: time, changes and the child's peak memory.
template <class Make>
void run_case(const char* name, std::size_t size, Make&& make) {
    std::fflush(stdout);
    const pid_t child = fork();
    if (child == 0) {
        const auto [baseline_ms, baseline_changes] = time_compare(make(size / 3));
        const auto [ms, changes] = time_compare(make(size));
        std::printf("%s\t%zu\t%zu\t%.1f\t%.1f\t%.2f\t%.1f\n", name, size, changes, ms, baseline_ms,
                    baseline_ms > 0 ? ms / baseline_ms : 0.0, bench::peak_rss_mib());
        std::fflush(stdout);
        std::_Exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) std::exit(1);
}

}  // namespace

int main() {
    std::printf("case\tsize\tchanges\tms\tms at a third\tratio\tpeak MiB\n");
    run_case("pages (paragraphs)", 1500, page_documents);
    run_case("one paragraph (words)", 50000, long_paragraph);
    return 0;
}
