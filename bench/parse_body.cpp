// Parses generated document texts of growing size and prints the speed of each next to
// a bare expat pass over the same text, so that the cost of building the model can be
// read off as a ratio, along with its linearity.

#include "bench/bare_expat.hpp"
#include "bench/timing.hpp"
#include "docx/body/body.hpp"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A document text of at least `target` bytes made of the bodies of real documents
// (headings, lists, fields, notes, tracked changes, pictures, tables with merges and
// nesting), repeated, between the head and tail of one of them.
std::string generate_document(std::size_t target) {
    const std::string data = VORU_FIXTURES;
    std::string head;
    std::string tail;
    std::vector<std::string> bodies;
    for (const char* name : {"long", "tables", "fields", "lists", "notes", "review", "pictures", "sections"}) {
        const std::string text = read_file(data + "/" + name + ".document.xml");
        const std::size_t body = text.find("<w:body>");
        const std::size_t section = text.rfind("<w:sectPr");
        if (body == std::string::npos || section == std::string::npos || section < body) {
            std::fprintf(stderr, "error: %s.document.xml has no body\n", name);
            std::exit(1);
        }
        if (head.empty()) {
            head = text.substr(0, body + 8);
            tail = text.substr(section);
        }
        bodies.push_back(text.substr(body + 8, section - body - 8));
    }
    std::string text = head;
    for (std::size_t i = 0; text.size() < target; ++i) text += bodies[i % bodies.size()];
    text += tail;
    return text;
}

docx::Body parse(std::string text) {
    auto body = docx::Body::parse_text(std::move(text));
    if (!body) {
        std::fprintf(stderr, "error: %s\n", body.error().c_str());
        std::exit(1);
    }
    return std::move(*body);
}

// One parse: its time, and separately the time of destroying the body. Opening a
// document waits for the parse only; the model is destroyed when the document closes.
struct Round {
    double parse_ms = 0;
    double parse_cpu_ms = 0;  // the parsing thread's CPU time: what a loaded machine leaves of it
    double free_ms = 0;
    std::size_t blocks = 0;
};

// Opening a document hands the inflated text over to the body without a copy: each
// round does the same with a copy made before it is timed.
Round parse_round(const std::string& text) {
    Round round;
    std::optional<docx::Body> body;
    std::string owned = text;
    const double cpu = bench::thread_cpu_ms();
    round.parse_ms = bench::time_ms([&] { body = parse(std::move(owned)); });
    round.parse_cpu_ms = bench::thread_cpu_ms() - cpu;
    round.blocks = body->blocks.size();
    round.free_ms = bench::time_ms([&] { body.reset(); });
    return round;
}

}  // namespace

// For each size: the first parse in the process (which also pays for fresh memory),
// then the best of three more, beside the best of three bare expat passes. The parse
// times leave out destroying the body, which is printed on its own (best of three). On
// a shared machine the thread's CPU times, parse against expat, are printed as well.
int main() {
    std::printf(
        "size MB\tblocks\tfirst ms\tbest ms\tMB/s (best)\tfree ms\texpat ms\tparse / expat\tCPU parse / expat\n");
    for (std::size_t megabytes : {10, 20, 40}) {
        const std::string text = generate_document(megabytes << 20);
        const Round first = parse_round(text);
        double best = 0;
        double best_cpu = 0;
        double free = 0;
        for (int i = 0; i < 3; ++i) {
            const Round round = parse_round(text);
            best = i == 0 ? round.parse_ms : std::min(best, round.parse_ms);
            best_cpu = i == 0 ? round.parse_cpu_ms : std::min(best_cpu, round.parse_cpu_ms);
            free = i == 0 ? round.free_ms : std::min(free, round.free_ms);
        }
        const double expat = bench::best_ms(3, [&] { (void)bench::bare_expat_elements(text); });
        const double expat_cpu = bench::best_of(3, [&] {
            const double start = bench::thread_cpu_ms();
            (void)bench::bare_expat_elements(text);
            return bench::thread_cpu_ms() - start;
        });
        const double size = static_cast<double>(text.size()) / (1 << 20);
        std::printf("%.1f\t%zu\t%.0f\t%.0f\t%.1f\t%.0f\t%.0f\t%.2f\t%.2f\n", size, first.blocks, first.parse_ms,
                    best, size / (best / 1000.0), free, expat, best / expat, best_cpu / expat_cpu);
    }
    return 0;
}
