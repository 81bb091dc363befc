// Parses generated document texts of growing size and prints the speed of each next to
// a bare expat pass over the same text, so that the cost of building the model can be
// read off as a ratio, along with its linearity: on every usable core, as documents
// open, and in one pass on one thread.

#include "bench/bare_expat.hpp"
#include "bench/timing.hpp"
#include "docx/body/body.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>
#include <optional>
#include <sched.h>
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

// The body of a text, parsed as documents open: on every usable core when it is large
// enough, or, with this thread held to one core meanwhile, in one pass.
docx::Body parse(std::string text, bool one_thread) {
    cpu_set_t usable;
    CPU_ZERO(&usable);
    const bool held = one_thread && sched_getaffinity(0, sizeof usable, &usable) == 0;
    if (held) {
        cpu_set_t one;
        CPU_ZERO(&one);
        for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
            if (CPU_ISSET(cpu, &usable)) {
                CPU_SET(cpu, &one);
                break;
            }
        sched_setaffinity(0, sizeof one, &one);
    }
    auto body = docx::Body::parse_text(std::move(text));
    if (held) sched_setaffinity(0, sizeof usable, &usable);
    if (!body) {
        std::fprintf(stderr, "error: %s\n", body.error().c_str());
        std::exit(1);
    }
    return std::move(*body);
}

// CPU time of the whole process, in milliseconds: the parse's threads together.
double process_cpu_ms() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// One parse: its time, and separately the time of destroying the body. Opening a
// document waits for the parse only; the model is destroyed when the document closes.
struct Round {
    double parse_ms = 0;
    double parse_cpu_ms = 0;  // of every thread: what a loaded machine leaves of it
    double free_ms = 0;
    std::size_t blocks = 0;
};

// Opening a document hands the inflated text over to the body without a copy: each
// round does the same with a copy made before it is timed.
Round parse_round(const std::string& text, bool one_thread) {
    Round round;
    std::optional<docx::Body> body;
    std::string owned = text;
    const double cpu = process_cpu_ms();
    round.parse_ms = bench::time_ms([&] { body = parse(std::move(owned), one_thread); });
    round.parse_cpu_ms = process_cpu_ms() - cpu;
    round.blocks = body->blocks.size();
    round.free_ms = bench::time_ms([&] { body.reset(); });
    return round;
}

// The best of three rounds, figure by figure.
Round best_round(const std::string& text, bool one_thread) {
    Round best = parse_round(text, one_thread);
    for (int i = 1; i < 3; ++i) {
        const Round round = parse_round(text, one_thread);
        best.parse_ms = std::min(best.parse_ms, round.parse_ms);
        best.parse_cpu_ms = std::min(best.parse_cpu_ms, round.parse_cpu_ms);
        best.free_ms = std::min(best.free_ms, round.free_ms);
    }
    return best;
}

}  // namespace

// For each size: the first parse in the process (which also pays for fresh memory),
// then the best of three more on every usable core, the best of three in one pass on
// one thread, and the best of three bare expat passes. The parse times leave out
// destroying the body, which is printed on its own (best of three). The CPU times of
// the parses (all their threads) against expat's are printed as well: on a shared
// machine they are what the other work leaves out, and they show what the threads cost.
int main() {
    std::printf(
        "size MB\tblocks\tfirst ms\tbest ms\tMB/s (best)\tfree ms\tone thread ms\texpat ms\tparse / expat\t"
        "one thread / expat\tCPU parse / expat\tCPU one thread / expat\n");
    for (std::size_t megabytes : {10, 20, 40}) {
        const std::string text = generate_document(megabytes << 20);
        const Round first = parse_round(text, false);
        const Round threads = best_round(text, false);
        const Round one = best_round(text, true);
        const double expat = bench::best_ms(3, [&] { (void)bench::bare_expat_elements(text); });
        const double expat_cpu = bench::best_of(3, [&] {
            const double start = process_cpu_ms();
            (void)bench::bare_expat_elements(text);
            return process_cpu_ms() - start;
        });
        const double size = static_cast<double>(text.size()) / (1 << 20);
        std::printf("%.1f\t%zu\t%.0f\t%.0f\t%.1f\t%.0f\t%.0f\t%.0f\t%.2f\t%.2f\t%.2f\t%.2f\n", size, first.blocks,
                    first.parse_ms, threads.parse_ms, size / (threads.parse_ms / 1000.0), threads.free_ms, one.parse_ms,
                    expat, threads.parse_ms / expat, one.parse_ms / expat, threads.parse_cpu_ms / expat_cpu,
                    one.parse_cpu_ms / expat_cpu);
    }
    return 0;
}
