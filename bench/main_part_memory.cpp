// Peak memory of a document whose main part is near the largest one opened (128 MiB, its
// elements counted with its bytes), through what a user does with it: open, lay out
// every page, save to its own file. The same document at a third of the size is the
// baseline, measured in the same run; then a main text of nothing but empty paragraphs,
// which costs the most per byte, counting as near the limit. Each is run in a child
// process of its own, so that each peak is that of the work alone.
//
//   main_part_memory               generates the documents and prints their figures
//   main_part_memory run FILE NAME (the child) opens FILE, lays it out, saves it and
//                                  prints one line of figures named NAME
//   main_part_memory write FILE MIB  writes the document of MIB MiB to FILE, so that a
//                                  heap profiler can watch one child run over it
//   main_part_memory write FILE MIB NAME  the same with the body of the test document
//                                  NAME (long, tables, ...) repeated, as a real report is

#include "bench/bench_package.hpp"
#include "bench/timing.hpp"
#include "docx/body/element_budget.hpp"
#include "docx/package/main_text_limit.hpp"
#include "platform/text_system.hpp"
#include "voru/layout/pages/layout_driver.hpp"
#include "voru/layout/session/layout_session.hpp"
#include "voru/shell/app/app.hpp"
#include "voru/shell/app/read_file.hpp"
#include "voru/shell/documents/save_document.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// The paragraphs below count as about 1.27 times their bytes against the main text's
// limit: 99 MiB of them is near it.
constexpr std::size_t kNearLimitMiB = 99;

// Paragraphs as reports have them: plain ones of a few lines, some with a bold run, some
// justified with space around them, and words that do not repeat in a short cycle.
std::string main_part(std::size_t mebibytes) {
    const std::size_t size = mebibytes << 20;
    std::string xml(bench::document_head);
    xml.reserve(size + 4096);
    std::uint32_t seed = 12345;
    const auto words = [&](int count) {
        std::string text;
        for (int w = 0; w < count; ++w) {
            seed = seed * 1103515245 + 12345;
            text += "word" + std::to_string(seed % 50'000) + ' ';
        }
        return text;
    };
    for (std::size_t i = 0; xml.size() < size; ++i) {
        const int count = 20 + static_cast<int>(i % 7) * 10;
        switch (i % 5) {
            case 1:
                xml += R"(<w:p><w:r><w:t xml:space="preserve">)" + words(count) +
                       R"(</w:t></w:r><w:r><w:rPr><w:b/></w:rPr><w:t xml:space="preserve">)" + words(4) +
                       R"(</w:t></w:r><w:r><w:t>)" + words(count / 2) + "</w:t></w:r></w:p>";
                break;
            case 3:
                xml += R"(<w:p><w:pPr><w:spacing w:before="240" w:after="120"/><w:jc w:val="both"/></w:pPr>)"
                       R"(<w:r><w:t xml:space="preserve">)" +
                       words(count) + "</w:t></w:r></w:p>";
                break;
            default:
                xml += R"(<w:p><w:r><w:t xml:space="preserve">)" + words(count) + "</w:t></w:r></w:p>";
        }
    }
    xml += bench::document_tail;
    return xml;
}

// Empty paragraphs, six bytes of markup each, until the text counts as 97% of the limit.
std::string empty_paragraphs_near_limit() {
    const std::uint64_t weight = std::string_view("<w:p/>").size() + docx::ElementBudget::charge_of("w:p", docx::ElementHolder::Blocks);
    const std::uint64_t count = docx::max_main_part_size * 97 / 100 / weight;
    std::string xml(bench::document_head);
    xml.reserve(count * 6 + 4096);
    for (std::uint64_t i = 0; i < count; ++i) xml += "<w:p/>";
    xml += bench::document_tail;
    return xml;
}

// The body of the test document `name` repeated between its own head and tail until
// the text is `mebibytes` MiB; empty when it cannot be read.
std::string repeated_fixture(std::size_t mebibytes, const std::string& name) {
    std::ifstream in(std::string(VORU_FIXTURES) + "/" + name + ".document.xml", std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::size_t body = text.find("<w:body>");
    const std::size_t section = text.rfind("<w:sectPr");
    if (body == std::string::npos || section == std::string::npos || section < body) return {};
    const std::string_view repeated = std::string_view(text).substr(body + 8, section - body - 8);
    const std::size_t size = mebibytes << 20;
    std::string xml = text.substr(0, body + 8);
    xml.reserve(size + text.size());
    while (xml.size() < size) xml += repeated;
    xml += std::string_view(text).substr(section);
    return xml;
}

// The child: each stage's peak resident memory and time, one line.
int run_file(const char* path, const char* name) {
    const double start_peak = bench::peak_rss_mib();
    // Read as the program reads a file it opens: into a buffer of the file's size.
    auto read = voru::read_file(path);
    if (!read) {
        std::printf("%s\terror: %s\n", name, read.error().c_str());
        return 1;
    }
    std::vector<std::uint8_t> bytes = std::move(*read);
    const double file_mib = static_cast<double>(bytes.size()) / (1 << 20);

    const auto open_start = bench::Clock::now();
    auto editor = voru::Editor::open(std::move(bytes), path, "limit.docx");
    const double open_ms = bench::ms_since(open_start);
    if (!editor) {
        std::printf("%s\terror: %s\n", name, editor.error().c_str());
        return 1;
    }
    const double main_mib = static_cast<double>(editor->document().body.source_size()) / (1 << 20);
    const double open_peak = bench::peak_rss_mib();

    platform::TextSystem text;
    voru::LayoutSession session(text);
    const auto layout_start = bench::Clock::now();
    const voru::LayoutResult laid_out = voru::layout_document(session, editor->document(), editor->document_id(), 1);
    const double layout_ms = bench::ms_since(layout_start);
    const std::size_t pages = laid_out.pages->size();
    std::size_t lines = 0;
    for (const voru::BlockLayout& block : laid_out.layout->blocks) lines += block.lines.lines.size();
    const double layout_peak = bench::peak_rss_mib();

    voru::App app;
    app.editor.emplace(std::move(*editor));
    const auto save_start = bench::Clock::now();
    const auto saved = voru::save_to_own_file(app);
    const double save_ms = bench::ms_since(save_start);
    if (!saved) {
        std::printf("%s\terror: %s\n", name, saved.error().c_str());
        return 1;
    }
    const double save_peak = bench::peak_rss_mib();
    std::printf("%s\t%.1f\t%.1f\t%zu\t%zu\t%.0f\t%.0f (%.0f ms)\t%.0f (%.0f ms)\t%.0f (%.0f ms)\t%.0f\t%.2f\n", name,
                file_mib, main_mib, pages, lines, start_peak, open_peak, open_ms, layout_peak, layout_ms, save_peak, save_ms,
                (layout_peak - open_peak) * (1 << 20) / static_cast<double>(std::max<std::size_t>(lines, 1)),
                save_peak / main_mib);
    return 0;
}

bool write_document(const char* path, std::size_t mebibytes, const char* fixture) {
    const std::string xml = fixture ? repeated_fixture(mebibytes, fixture) : main_part(mebibytes);
    if (xml.empty()) return false;
    const std::vector<std::uint8_t> package = bench::package_of(xml);
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(package.data()), static_cast<std::streamsize>(package.size()));
    return static_cast<bool>(out);
}

// Writes a document of the main text to a temporary file, runs the child over it and
// gives the child's peak resident memory in MiB.
double measure(const std::string& name, const std::string& main_text) {
    char path[] = "/tmp/main_part_memory_XXXXXX";
    const int fd = mkstemp(path);
    {
        const std::vector<std::uint8_t> package = bench::package_of(main_text);
        if (fd < 0 || write(fd, package.data(), package.size()) != static_cast<ssize_t>(package.size()))
            std::exit(1);
    }
    close(fd);
    std::fflush(stdout);
    const pid_t child = fork();
    if (child == 0) {
        execl("/proc/self/exe", "main_part_memory", "run", path, name.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    std::filesystem::remove(path);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) std::printf("%s\tthe child failed\n", name.c_str());
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string_view(argv[1]) == "run") return run_file(argv[2], argv[3]);
    if ((argc == 4 || argc == 5) && std::string_view(argv[1]) == "write")
        return write_document(argv[2], std::strtoull(argv[3], nullptr, 10), argc == 5 ? argv[4] : nullptr) ? 0 : 1;
    std::printf(
        "case\tfile MiB\tmain part MiB\tpages\tlines\tstart peak MiB\tpeak after open MiB\tpeak after layout MiB\t"
        "peak after save MiB\tlayout bytes per line\tpeak / main part\n");
    const auto synthetic = [](std::size_t mebibytes) {
        return measure(std::to_string(mebibytes) + " MiB main part", main_part(mebibytes));
    };
    const double third = synthetic(kNearLimitMiB / 3);
    const double near_limit = synthetic(kNearLimitMiB);
    const double empty = measure("empty paragraphs", empty_paragraphs_near_limit());
    const double limit_mib = static_cast<double>(docx::max_main_part_size >> 20);
    std::printf("peak RSS: %zu MiB main part %.0f MiB; %zu MiB main part %.0f MiB; ratio %.2f (linear is 3.00)\n",
                kNearLimitMiB / 3, third, kNearLimitMiB, near_limit, near_limit / third);
    std::printf("peak RSS of empty paragraphs counting as 97%% of the limit: %.0f MiB, %.2f x the %.0f MiB limit\n",
                empty, empty / limit_mib, limit_mib);
    std::printf("goal: the peak at the limit within 3 x the main part (3 x the limit for any text within it); "
                "ratio of the two peaks near 3.00 (linear)\n");
    return 0;
}
