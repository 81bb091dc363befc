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

std::size_t parse_blocks(const std::string& text) {
    auto body = docx::Body::parse(text);
    if (!body) {
        std::fprintf(stderr, "error: %s\n", body.error().c_str());
        std::exit(1);
    }
    return body->blocks.size();
}

}  // namespace

// For each size: the first parse in the process (which also pays for fresh memory),
// then the best of three more, beside the best of three bare expat passes.
int main() {
    std::printf("size MB\tblocks\tfirst ms\tbest ms\tMB/s (best)\texpat ms\tparse / expat\n");
    for (std::size_t megabytes : {10, 20, 40}) {
        const std::string text = generate_document(megabytes << 20);
        std::size_t blocks = 0;
        const double first = bench::time_ms([&] { blocks = parse_blocks(text); });
        const double best = bench::best_ms(3, [&] { blocks = parse_blocks(text); });
        const double expat = bench::best_ms(3, [&] { (void)bench::bare_expat_elements(text); });
        const double size = static_cast<double>(text.size()) / (1 << 20);
        std::printf("%.1f\t%zu\t%.0f\t%.0f\t%.1f\t%.0f\t%.2f\n", size, blocks, first, best, size / (best / 1000.0),
                    expat, best / expat);
    }
    return 0;
}
