// Peak memory of opening: generated packages are written to temporary files, and each
// is opened by this program run again in a child process, so that every figure is the
// peak of a process that did nothing but read the file and open it.
//
//   open_memory              generates the packages and prints one line per case
//   open_memory open FILE    (the child) opens FILE and prints its figures

#include "bench/bench_package.hpp"
#include "bench/timing.hpp"
#include "docx/document/document.hpp"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// A main part that is one run of `megabytes` MiB of text.
std::string one_long_run(std::size_t megabytes) {
    constexpr std::string_view kWords = "some words of a very long run of text ";
    const std::size_t size = megabytes << 20;
    std::string xml(bench::document_head);
    xml.reserve(size + 256);
    xml += "<w:p><w:r><w:t>";
    while (xml.size() < size) xml += kWords;
    xml += "</w:t></w:r></w:p>";
    xml += bench::document_tail;
    return xml;
}

std::string empty_paragraphs(std::size_t count) {
    std::string xml(bench::document_head);
    for (std::size_t i = 0; i < count; ++i) xml += "<w:p/>";
    xml += bench::document_tail;
    return xml;
}

// The child: opens the package and prints its peak memory next to the main part's size.
int open_file(const char* path, const char* name) {
    std::ifstream in(path, std::ios::binary);
    auto bytes = std::make_shared<const std::vector<std::uint8_t>>(std::istreambuf_iterator<char>(in),
                                                                   std::istreambuf_iterator<char>());
    const double before = bench::peak_rss_mib();
    const auto start = bench::Clock::now();
    auto document = docx::Document::open(bytes);
    const double ms = bench::ms_since(start);
    if (!document) {
        std::printf("%s\terror: %s\n", name, document.error().fmt().c_str());
        return 1;
    }
    const double inflated = static_cast<double>(document->body.source().size()) / (1 << 20);
    const double peak = bench::peak_rss_mib();
    std::printf("%s\t%zu\t%.1f\t%.0f\t%.0f\t%.2f\t%.0f\n", name, document->body.blocks.size(), inflated, before, peak,
                peak / inflated, ms);
    return 0;
}

// Writes the package to a temporary file and opens it in a child process.
void measure(const char* name, const std::string& main_part) {
    const std::vector<std::uint8_t> package = bench::package_of(main_part);
    char path[] = "/tmp/open_memory_XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0 || write(fd, package.data(), package.size()) != static_cast<ssize_t>(package.size())) std::exit(1);
    close(fd);
    std::fflush(stdout);
    const pid_t child = fork();
    if (child == 0) {
        execl("/proc/self/exe", "open_memory", "open", path, name, static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    unlink(path);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) std::printf("%s\tthe child failed\n", name);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string_view(argv[1]) == "open") return open_file(argv[2], argv[3]);
    std::printf("case\tblocks\tmain part MiB\tRSS before MiB\tpeak RSS MiB\tpeak / main part\topen ms\n");
    measure("one 200 MiB run", one_long_run(200));
    measure("1,000,000 empty paragraphs", empty_paragraphs(1'000'000));
    std::printf("goals: one run under 4 x main part + 50 MB; empty paragraphs under 250 MB\n");
    return 0;
}
