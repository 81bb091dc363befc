// Opens packages, saves them without an edit and opens the result again.
//
//   roundtrip FILE...   two lines per file, saved without an edit and with one paragraph
//                       edited: name, open ms, save ms, entries, entries stored
//                       identically (bytes, method, CRC, DOS time), ok or error
//   roundtrip           the same for generated packages: one with 100 MB of pictures
//                       and one edited paragraph (beside the time to copy its bytes),
//                       and a text of about 300 pages, whose open and saves are also
//                       printed as ratios to baselines measured in the same run,
//                       python-docx's open and save of it among them when installed

#include "bench/bare_expat.hpp"
#include "bench/bench_package.hpp"
#include "bench/timing.hpp"
#include "docx/document/document.hpp"
#include "docx/package/zip_archive.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <random>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

using bench::Clock;
using bench::ms_since;

std::size_t identical_entries(docx::ByteView before, docx::ByteView after) {
    const auto a = docx::read_zip_directory(before);
    const auto b = docx::read_zip_directory(after);
    if (!a || !b) return 0;
    std::size_t same = 0;
    for (std::size_t i = 0; i < a->size() && i < b->size(); ++i) {
        const docx::ZipEntry& x = (*a)[i];
        const docx::ZipEntry& y = (*b)[i];
        const auto lx = docx::read_local_header(before, x);
        const auto ly = docx::read_local_header(after, y);
        if (!lx || !ly || x.name != y.name || x.method != y.method || x.crc32 != y.crc32 || x.dos_time != y.dos_time ||
            x.dos_date != y.dos_date || x.compressed_size != y.compressed_size)
            continue;
        same += std::memcmp(before.data() + lx->data_offset, after.data() + ly->data_offset, x.compressed_size) == 0;
    }
    return same;
}

// Edits the text of the first paragraph that has a run, so the main part is written anew.
void edit_one_paragraph(docx::Document& document) {
    for (auto& block : document.body.blocks) {
        const docx::Paragraph* paragraph = block->paragraph();
        if (!paragraph || paragraph->runs.empty()) continue;
        docx::Block edited = *block;
        std::get<docx::Paragraph>(edited.content).runs[0].text += " (edited)";
        block = std::make_shared<const docx::Block>(std::move(edited));
        return;
    }
}

void round_trip(const std::string& name, const std::vector<std::uint8_t>& bytes, bool edit) {
    auto shared = std::make_shared<const std::vector<std::uint8_t>>(bytes);
    auto start = Clock::now();
    auto document = docx::Document::open(std::move(shared));
    const double open_ms = ms_since(start);
    if (!document) {
        std::printf("%s\t%.1f\t-\t-\t-\terror: %s\n", name.c_str(), open_ms, document.error().fmt().c_str());
        return;
    }
    if (edit) edit_one_paragraph(*document);
    start = Clock::now();
    auto saved = document->save_to_bytes();
    const double save_ms = ms_since(start);
    if (!saved) {
        std::printf("%s\t%.1f\t%.1f\t-\t-\terror: %s\n", name.c_str(), open_ms, save_ms, saved.error().fmt().c_str());
        return;
    }
    const auto entries = docx::read_zip_directory(**saved);
    std::printf("%s\t%.1f\t%.1f\t%zu\t%zu\tok\n", name.c_str(), open_ms, save_ms, entries ? entries->size() : 0,
                identical_entries(bytes, **saved));
}

std::vector<std::uint8_t> read_file(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A package around a main text, with `picture_bytes` of incompressible pictures.
std::vector<std::uint8_t> generated_package(const std::string& document_xml, std::size_t picture_bytes) {
    docx::ZipWriter writer = bench::package_writer();
    (void)writer.add_deflated("word/document.xml", bench::bytes_of(document_xml));
    std::mt19937_64 random(7);
    constexpr std::size_t kPicture = 5 << 20;
    for (std::size_t done = 0, n = 1; done < picture_bytes; done += kPicture, ++n) {
        std::vector<std::uint8_t> picture(kPicture);
        for (auto& byte : picture) byte = static_cast<std::uint8_t>(random());
        (void)writer.add_deflated("word/media/image" + std::to_string(n) + ".png", picture);
    }
    return std::move(writer).finish().value();
}

// Words drawn from a small vocabulary by a fixed pseudo-random sequence, so that the
// text compresses about as much as prose does and copying the archive is a real baseline.
std::string generated_words(std::uint32_t& state, int count) {
    static constexpr const char* vocabulary[] = {
        "the",     "of",       "and",    "a",        "to",      "in",     "is",      "document", "page",
        "text",    "long",     "enough", "fill",     "lines",   "words",  "section", "report",   "figure",
        "table",   "results",  "method", "analysis", "between", "which",  "their",   "about",    "would",
        "there",   "could",    "other",  "after",    "first",   "never",  "these",   "where",    "quarter",
        "revenue", "customer", "growth", "market",   "product", "region", "review",  "summary",  "note"};
    std::string words;
    for (int i = 0; i < count; ++i) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        if (i > 0) words += ' ';
        words += vocabulary[state % std::size(vocabulary)];
    }
    return words;
}

std::string generated_text(std::size_t paragraphs) {
    std::string xml = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
                      "\n"
                      R"(<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"><w:body>)";
    std::uint32_t state = 2463534242u;
    for (std::size_t i = 0; i < paragraphs; ++i) {
        xml += R"(<w:p><w:pPr><w:pStyle w:val="Normal"/></w:pPr><w:r><w:t xml:space="preserve">)" +
               generated_words(state, 12) + R"( </w:t></w:r><w:r><w:rPr><w:b/></w:rPr><w:t>)" +
               generated_words(state, 3) + R"(</w:t></w:r><w:r><w:t xml:space="preserve"> )" +
               generated_words(state, 14) + R"(.</w:t></w:r></w:p>)";
    }
    xml += R"(<w:sectPr><w:pgSz w:w="11906" w:h="16838"/></w:sectPr></w:body></w:document>)";
    return xml;
}

// Opens a package, failing the benchmark when it does not open.
docx::Document open_or_exit(const std::vector<std::uint8_t>& bytes) {
    auto document = docx::Document::open(std::make_shared<const std::vector<std::uint8_t>>(bytes));
    if (!document) {
        std::fprintf(stderr, "error: %s\n", document.error().fmt().c_str());
        std::exit(1);
    }
    return std::move(*document);
}

// The best of three saves, each of a freshly opened document (edited first when asked).
double save_ms(const std::vector<std::uint8_t>& bytes, bool edit) {
    double best = 0;
    for (int round = 0; round < 3; ++round) {
        docx::Document document = open_or_exit(bytes);
        if (edit) edit_one_paragraph(document);
        const double ms = bench::time_ms([&] {
            if (!document.save_to_bytes()) std::exit(1);
        });
        best = round == 0 ? ms : std::min(best, ms);
    }
    return best;
}

// The 300-page text's open and saves beside what they cannot avoid: copying the
// archive's bytes, inflating the main part and one bare expat pass over it, and
// deflating the main part once.
void text_ratios(const std::string& text, const std::vector<std::uint8_t>& package) {
    const auto entries = docx::read_zip_directory(package);
    if (!entries) std::exit(1);
    const docx::ZipEntry* main = nullptr;
    for (const docx::ZipEntry& entry : *entries)
        if (entry.name == "word/document.xml") main = &entry;
    if (!main) std::exit(1);
    std::vector<std::uint8_t> copy(package.size());
    const double copy_ms = bench::best_ms(5, [&] { std::memcpy(copy.data(), package.data(), package.size()); });
    const double inflate_ms = bench::best_ms(3, [&] {
        if (!docx::read_zip_entry(package, *main, main->uncompressed_size)) std::exit(1);
    });
    const double expat_ms = bench::best_ms(3, [&] { (void)bench::bare_expat_elements(text); });
    const double deflate_ms = bench::best_ms(3, [&] {
        docx::ZipWriter writer;
        if (!writer.add_deflated("word/document.xml", bench::bytes_of(text))) std::exit(1);
    });
    const double open_ms = bench::best_ms(3, [&] { (void)open_or_exit(package); });
    const double unedited_ms = save_ms(package, false);
    const double edited_ms = save_ms(package, true);
    const double edited_bound = (unedited_ms + deflate_ms) * 1.2;
    std::printf("text-300-pages: main part %.2f MB, archive %.2f MB\n", static_cast<double>(text.size()) / 1e6,
                static_cast<double>(package.size()) / 1e6);
    std::printf(
        "  copy archive bytes %.2f ms, inflate main part %.1f ms, bare expat %.1f ms, deflate main part "
        "%.1f ms\n",
        copy_ms, inflate_ms, expat_ms, deflate_ms);
    std::printf("  open %.1f ms: %.2f x (inflate + expat)\n", open_ms, open_ms / (inflate_ms + expat_ms));
    std::printf("  unedited save %.1f ms: %.1f x copying the archive\n", unedited_ms, unedited_ms / copy_ms);
    std::printf(
        "  save after a one-paragraph edit %.1f ms: %.1f x copying the archive, %.2f x (unedited save + "
        "deflate) * 1.2\n",
        edited_ms, edited_ms / copy_ms, edited_ms / edited_bound);
}

// python-docx (the Debian package python3-docx) as a baseline: the best of three opens
// and unedited saves of the same package, timed inside the interpreter so that its
// start-up is left out. None when it is not installed.
constexpr const char* kPythonDocx = R"(import sys, time
import docx
best = None
for _ in range(3):
    start = time.perf_counter()
    docx.Document(sys.argv[1]).save(sys.argv[2])
    ms = (time.perf_counter() - start) * 1000
    best = ms if best is None else min(best, ms)
print(best)
)";

std::optional<double> python_docx_ms(const std::vector<std::uint8_t>& package) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("voru-bench-roundtrip-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const std::filesystem::path in = folder / "in.docx";
    std::ofstream(in, std::ios::binary).write(reinterpret_cast<const char*>(package.data()), package.size());
    int fds[2];
    std::optional<double> ms;
    if (pipe(fds) == 0) {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        std::string python = "/usr/bin/python3", flag = "-c", script = kPythonDocx, from = in.string(),
                    to = (folder / "out.docx").string();
        char* argv[] = {python.data(), flag.data(), script.data(), from.data(), to.data(), nullptr};
        pid_t pid = -1;
        const bool started = posix_spawn(&pid, argv[0], &actions, nullptr, argv, environ) == 0;
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        std::string out;
        char buffer[256];
        for (ssize_t got; (got = read(fds[0], buffer, sizeof buffer)) > 0;) out.append(buffer, static_cast<std::size_t>(got));
        close(fds[0]);
        int status = 0;
        if (started && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0 && !out.empty())
            ms = std::stod(out);
    }
    std::filesystem::remove_all(folder);
    return ms;
}

// The 300-page text's open and unedited save beside python-docx's, in the same run.
void against_python_docx(const std::vector<std::uint8_t>& package) {
    const double ours = bench::best_of(3, [&] {
        const auto start = Clock::now();
        docx::Document document = open_or_exit(package);
        if (!document.save_to_bytes()) std::exit(1);
        return ms_since(start);
    });
    const std::optional<double> theirs = python_docx_ms(package);
    if (!theirs) {
        std::printf("  open + unedited save %.1f ms; python-docx (python3-docx) is not installed: no baseline\n", ours);
        return;
    }
    std::printf("  open + unedited save %.1f ms; python-docx %.1f ms: %.3f of its time\n", ours, *theirs,
                ours / *theirs);
}

}  // namespace

int main(int argc, char** argv) {
    std::printf("file\topen ms\tsave ms\tentries\tidentical\tresult\n");
    for (int i = 1; i < argc; ++i) {
        const char* slash = std::strrchr(argv[i], '/');
        const std::string name = slash ? slash + 1 : argv[i];
        const std::vector<std::uint8_t> bytes = read_file(argv[i]);
        round_trip(name, bytes, false);
        round_trip(name + " (one paragraph edited)", bytes, true);
    }
    if (argc > 1) return 0;

    const auto pictures = generated_package(generated_text(20), std::size_t{100} << 20);
    const auto copy_start = Clock::now();
    std::vector<std::uint8_t> copy(pictures.size());
    std::memcpy(copy.data(), pictures.data(), pictures.size());
    std::printf("copying the 100 MB package's bytes: %.1f ms\n", ms_since(copy_start));
    round_trip("pictures-100MB (one paragraph edited)", pictures, true);
    const std::string text = generated_text(3000);
    const auto package = generated_package(text, 0);
    round_trip("text-300-pages", package, false);
    text_ratios(text, package);
    against_python_docx(package);
    return copy.empty() ? 1 : 0;
}
