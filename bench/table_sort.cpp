// Sorts a 6,000-row table (and a third of it, the baseline) by a column: one parse of its grid and cell texts, a stable
// sort of the row order, and one pass of edits that moves the rows.

#include "docx/tables/table_sort.hpp"

#include "bench/timing.hpp"
#include "docx/tables/table_convert.hpp"
#include "docx/tables/table_grid.hpp"
#include "docx/tables/table_row_moves.hpp"

#include <cstdio>
#include <cstdlib>
#include <numeric>
#include <string>
#include <vector>

namespace {

std::string generate_table(int rows) {
    std::string xml = R"(<w:tbl><w:tblPr><w:tblW w:w="0" w:type="auto"/></w:tblPr><w:tblGrid>)"
                      R"(<w:gridCol w:w="3000"/><w:gridCol w:w="3000"/><w:gridCol w:w="3000"/></w:tblGrid>)";
    for (int r = 0; r < rows; ++r) {
        const std::string cells[] = {"Item " + std::to_string((r * 7919) % rows), std::to_string((r * 104729) % 10007),
                                     r % 5 == 0 ? std::string("n/a") : std::to_string(r % 97) + ".5"};
        xml += "<w:tr>";
        for (const std::string& text : cells)
            xml += "<w:tc><w:tcPr><w:tcW w:w=\"3000\" w:type=\"dxa\"/></w:tcPr><w:p><w:r><w:t>" + text +
                   "</w:t></w:r></w:p></w:tc>";
        xml += "</w:tr>";
    }
    return xml + "</w:tbl>";
}

// Milliseconds to sort a table of `rows` rows; `bytes` gets the size of the result.
double sort_ms(int rows, std::size_t& bytes) {
    const std::string table = generate_table(rows);
    const auto start = bench::Clock::now();
    const auto grid = docx::TableGrid::parse(table);
    const auto texts = docx::table_cell_texts(table);
    if (!grid || !texts) {
        std::fprintf(stderr, "error: the generated table does not read\n");
        std::exit(1);
    }
    std::vector<std::size_t> order(texts->size());
    std::iota(order.begin(), order.end(), 0);
    const docx::TableSortContext context{*grid, 1, *texts};
    order = docx::sorted_row_order(context, false, std::move(order));
    docx::MovedRows moves{*grid, order, 0, 0};
    std::vector<docx::XmlEdit> edits;
    while (auto edit = docx::moved_rows_next(moves)) edits.push_back(std::move(*edit));
    bytes = docx::apply_xml_edits(table, std::move(edits)).size();
    return bench::ms_since(start);
}

}  // namespace

int main() {
    constexpr int kRows = 6000;
    std::size_t bytes = 0;
    const double third_ms = sort_ms(kRows / 3, bytes);
    const double ms = sort_ms(kRows, bytes);
    bench::print_scaling("sorted a table by a number column", "rows", kRows, ms, third_ms);
    std::printf("  the sorted table holds %.1f MB; n log n would be a ratio of about 3.4\n",
                static_cast<double>(bytes) / (1 << 20));
    return 0;
}
