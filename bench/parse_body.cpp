// Parses generated document texts of growing size and prints the speed of each, so
// that both the rate and its linearity can be read off.

#include "bench/timing.hpp"
#include "docx/body/body.hpp"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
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

double parse_milliseconds(const std::string& text, std::size_t& blocks) {
    const auto start = bench::Clock::now();
    auto body = docx::Body::parse(text);
    const double ms = bench::ms_since(start);
    if (!body) {
        std::fprintf(stderr, "error: %s\n", body.error().c_str());
        std::exit(1);
    }
    blocks = body->blocks.size();
    return ms;
}

}  // namespace

// For each size: the first parse in the process (which also pays for fresh memory),
// then the best of three more.
int main() {
    std::printf("size MB\tblocks\tfirst ms\tbest ms\tMB/s (best)\n");
    for (std::size_t megabytes : {10, 20, 40}) {
        const std::string text = generate_document(megabytes << 20);
        std::size_t blocks = 0;
        const double first = parse_milliseconds(text, blocks);
        const double best = bench::best_of(3, [&] { return parse_milliseconds(text, blocks); });
        const double size = static_cast<double>(text.size()) / (1 << 20);
        std::printf("%.1f\t%zu\t%.0f\t%.0f\t%.1f\n", size, blocks, first, best, size / (best / 1000.0));
    }
    return 0;
}
