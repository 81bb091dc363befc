// Compares two generated documents and prints the time and peak memory of each case
// next to the same work at a third of the size, measured in the same run. Each case
// runs in a child process of its own so that its peak memory is its own.

#include "docx/review/compare.hpp"

#include "bench/bench_package.hpp"
#include "bench/timing.hpp"
#include "docx/review/tracked_changes.hpp"

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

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
    std::string original(bench::document_head);
    std::string revised(bench::document_head);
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
    original += bench::document_tail;
    revised += bench::document_tail;
    return {original, revised};
}

// Two single-paragraph documents of `count` words with one word changed in the middle.
std::pair<std::string, std::string> long_paragraph(std::size_t count) {
    std::mt19937 random(5);
    const std::string text = words(random, count);
    std::string changed = text;
    changed.replace(changed.find(' ', text.size() / 2), 1, " edited ");
    return {std::string(bench::document_head) + paragraph_xml(text) + std::string(bench::document_tail),
            std::string(bench::document_head) + paragraph_xml(changed) + std::string(bench::document_tail)};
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

// Paragraphs holding ten tracked changes for every three paragraphs: insertions,
// deletions and a formatting change, about 5,000 at 1,500 paragraphs.
std::vector<std::string> tracked_paragraphs(std::size_t paragraphs) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < paragraphs; ++i) {
        const std::string id = std::to_string(i * 4);
        std::string p = "<w:p>";
        const std::size_t changes = i % 3 == 0 ? 4 : 3;
        for (std::size_t c = 0; c < changes; ++c) {
            const std::string n = id + std::to_string(c);
            switch (c % 3) {
                case 0:
                    p += R"(<w:ins w:id=")" + n + R"(" w:author="A"><w:r><w:t>added words</w:t></w:r></w:ins>)";
                    break;
                case 1:
                    p += R"(<w:del w:id=")" + n + R"(" w:author="A"><w:r><w:delText>removed</w:delText></w:r></w:del>)";
                    break;
                default:
                    p += R"(<w:r><w:rPr><w:b/><w:rPrChange w:id=")" + n +
                         R"(" w:author="A"><w:rPr/></w:rPrChange></w:rPr><w:t>bold now</w:t></w:r>)";
            }
            p += R"(<w:r><w:t xml:space="preserve"> and plain text between the changes </w:t></w:r>)";
        }
        out.push_back(p + "</w:p>");
    }
    return out;
}

// Best milliseconds of accepting every change of every paragraph.
double time_accept_all(const std::vector<std::string>& paragraphs) {
    return bench::best_ms(3, [&] {
        for (const std::string& paragraph : paragraphs) {
            const docx::Resolution accepted = docx::resolve_all_changes(paragraph, true);
            if (accepted.text.find("Change") != std::string::npos ||
                accepted.text.find("<w:ins") != std::string::npos || accepted.text.find("<w:del") != std::string::npos)
                std::exit(1);  // a change was left
        }
    });
}

}  // namespace

int main() {
    std::printf("case\tsize\tchanges\tms\tms at a third\tratio\tpeak MiB\n");
    run_case("pages (paragraphs)", 1500, page_documents);
    run_case("one paragraph (words)", 50000, long_paragraph);
    const double accept_baseline = time_accept_all(tracked_paragraphs(500));
    const double accept = time_accept_all(tracked_paragraphs(1500));
    std::printf("accept all (paragraphs, ~5,000 changes)\t1500\t-\t%.1f\t%.1f\t%.2f\t%.1f\n", accept, accept_baseline,
                accept / accept_baseline, bench::peak_rss_mib());
    std::printf("goals: under 1 s each; 200 MB for the pages, 100 MB for the paragraph\n");
    return 0;
}
